// Sources without a device: exactly one log line, and playing state that follows the clock
// and the clip's length, so game logic runs the same with and without sound.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  std::vector<std::string> lines;
  int listener = 0;
  std::unique_ptr<Engine> engine;
  AudioSource* source = nullptr;

  void SetUp() override {
    AudioSystem::SetForceSilent(true);
    listener = Log::AddListener([this](const std::string& t, const std::string&, LogType) {
      lines.push_back(t);
    });
    engine = std::make_unique<Engine>();
    source = &engine->CreateGameObject("Sound").AddComponent<AudioSource>();
  }
  void TearDown() override {
    engine.reset();
    Log::RemoveListener(listener);
    AudioSystem::SetForceSilent(false);
  }
  // A clip of `seconds` at 1 kHz.
  static std::shared_ptr<AudioClip> Clip(float seconds) {
    return AudioClip::Create("Beep", Synth::Tone(Waveform::Sine, 440, seconds, 1000), 1, 1000);
  }
  // Frames of 1/60 s until the source stops (at most 10 s).
  int FramesUntilSilent() {
    for (int i = 1; i <= 600; ++i) {
      engine->Frame(1.0f / 60.0f);
      if (!source->isPlaying()) return i;
    }
    return -1;
  }
};

}  // namespace

TEST_F(AudioSourceTest, SilentModeSaysSoOnceAndPlaysByTheClock) {
  source->clip = Clip(0.5f);
  source->Play();
  source->PlayOneShot(Clip(0.1f));
  EXPECT_TRUE(AudioSystem::Get().silent());
  EXPECT_EQ(lines.size(), 1u) << "one line, however many sounds play";
  EXPECT_NE(lines.at(0).find("silent"), std::string::npos);

  struct Case {
    const char* what;
    float length, pitch;
    bool loop;
    int frames;  // until isPlaying turns false; -1 never
  };
  const Case cases[] = {
      {"half a second", 0.5f, 1.0f, false, 30},
      {"double speed ends in half the time", 0.5f, 2.0f, false, 15},
      {"a loop plays until stopped", 0.5f, 1.0f, true, -1},
  };
  for (const Case& c : cases) {
    source->Stop();
    source->clip = Clip(c.length);
    source->pitch = c.pitch;
    source->loop = c.loop;
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << c.what;
    EXPECT_EQ(FramesUntilSilent(), c.frames) << c.what;
  }
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(AudioSourceTest, OneShotPlaysOverTheClipAndStopEndsBoth) {
  source->clip = Clip(0.25f);
  source->Play();
  for (int i = 0; i < 5; ++i) engine->Frame(1.0f / 60.0f);
  source->PlayOneShot(Clip(1.0f));
  EXPECT_GT(source->time(), 0.0f) << "a one-shot does not restart the clip";
  // The clip ends at 15 frames, the one-shot 60 frames after it began: still playing at 20.
  for (int i = 5; i < 20; ++i) engine->Frame(1.0f / 60.0f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(FramesUntilSilent(), 45);

  source->Play();
  source->PlayOneShot(Clip(1.0f));
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteKeepsTimeButDisablingOrDeactivatingStops) {
  source->clip = Clip(1.0f);
  source->mute = true;
  source->Play();
  engine->Frame(0.5f);  // longer than the engine's stall cap; audio follows real time
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);

  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());

  Log::SetEcho(false);
  source->Play();  // on an inactive object: logged, nothing plays
  Log::SetEcho(true);
  EXPECT_FALSE(source->isPlaying());

  AudioListener::SetVolume(2.0f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndCopiesStartOnTheirOwn) {
  GameObject& original = engine->CreateGameObject("Music");
  original.SetActive(false);
  auto& music = original.AddComponent<AudioSource>();
  music.clip = Clip(1.0f);
  music.playOnAwake = true;
  music.loop = true;
  GameObject& copy = engine->Instantiate(original);
  EXPECT_FALSE(copy.GetComponent<AudioSource>()->isPlaying());
  copy.SetActive(true);
  EXPECT_TRUE(copy.GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(music.isPlaying());
  engine->Destroy(copy);
  engine->Frame(1.0f / 60.0f);  // a destroyed source leaves nothing behind (checked by ASan)
}

TEST(AudioSystem, WithoutADeviceTheGameRunsSilentAfterOneLine) {
  // Not forced: on a machine with no output device (as in CI) opening fails; with one, it
  // plays and says nothing. Either way the clock behaves the same.
  std::vector<std::string> lines;
  const int id = Log::AddListener(
      [&](const std::string& t, const std::string&, LogType) { lines.push_back(t); });
  {
    Engine engine;
    auto& source = engine.CreateGameObject("Sound").AddComponent<AudioSource>();
    source.clip = AudioClip::Create("Tick", Synth::Tone(Waveform::Square, 880, 0.05f, 8000), 1, 8000);
    source.volume = 0.0f;  // quiet where a device exists
    source.Play();
    source.PlayOneShot(source.clip);
    EXPECT_EQ(lines.size(), AudioSystem::Get().silent() ? 1u : 0u);
    for (int i = 0; i < 4; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(source.isPlaying());
  }
  Log::RemoveListener(id);
}

namespace {

// Sources on a real OpenAL device: OpenAL Soft's null output, which renders without hardware,
// so what the device plays can be checked against what the source says.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* mode = std::getenv("TRAILMAZE_AUDIO");
    savedMode = mode ? mode : "";
    unsetenv("TRAILMAZE_AUDIO");
    setenv("ALSOFT_DRIVERS", "null", 1);
    AudioSystem::SetForceSilent(false);
    engine = std::make_unique<Engine>();
    if (AudioSystem::Get().silent()) {
      // OpenAL picks its output once a process: run alone (as CTest does) to get the null one.
      GTEST_SKIP() << "OpenAL's null output did not open";
    }
    source = &engine->CreateGameObject("Sound").AddComponent<AudioSource>();
  }
  void TearDown() override {
    engine.reset();
    unsetenv("ALSOFT_DRIVERS");
    if (!savedMode.empty()) setenv("TRAILMAZE_AUDIO", savedMode.c_str(), 1);
  }
  // Voices the device is playing right now.
  static int VoicesPlaying() {
    int playing = 0;
    for (ALuint id = 1; id < 256; ++id) {
      if (!alIsSource(id)) continue;
      ALint state = 0;
      alGetSourcei(id, AL_SOURCE_STATE, &state);
      playing += state == AL_PLAYING;
    }
    return playing;
  }

  std::string savedMode;
  std::unique_ptr<Engine> engine;
  AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioDeviceTest, PlayingAnEmptyClipSilencesTheOneBefore) {
  source->clip = AudioClip::Create("Music", Synth::Tone(Waveform::Sine, 440, 1.0f, 8000), 1, 8000);
  source->loop = true;
  source->volume = 0.0f;
  source->Play();
  EXPECT_EQ(VoicesPlaying(), 1);
  source->clip = AudioClip::Create("Nothing", {}, 1, 8000);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(VoicesPlaying(), 0) << "the looping music went on under a source that says it is quiet";
}
