// The synthesized sounds: no clipping, music under the cues, loops that join without a click
// and last whole bars, and cues that sound like what they stand for (pitch and timing read back
// from the samples).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/audio/GameCues.h"
#include "content/audio/WorldMusic.h"

namespace {

using Clip = std::shared_ptr<engine::AudioClip>;

struct Named {
  const char* name;
  Clip clip;
};

std::vector<Named> Music() {
  const content::WorldMusicClips& m = content::WorldMusic();
  return {{"water", m.water}, {"forest", m.forest}, {"lava", m.lava},
          {"underworld", m.underworld}, {"swamp", m.swamp}};
}

std::vector<Named> Cues() {
  const content::GameCueClips& c = content::GameCues();
  return {{"levelStart", c.levelStart}, {"blockDrag", c.blockDrag}, {"blockDrop", c.blockDrop},
          {"neccessaryGet", c.neccessaryGet}, {"run", c.run}};
}

float Peak(const engine::AudioClip& clip) {
  float peak = 0.0f;
  for (float s : clip.data()) peak = std::max(peak, std::abs(s));
  return peak;
}

// Strength of one frequency in a stretch of the clip (Goertzel), per sample.
float Strength(const engine::AudioClip& clip, float from, float seconds, float hz) {
  const auto& d = clip.data();
  const auto rate = static_cast<float>(clip.frequency());
  const std::size_t begin = std::min(d.size(), static_cast<std::size_t>(from * rate));
  const std::size_t end = std::min(d.size(), begin + static_cast<std::size_t>(seconds * rate));
  const double w = 2.0 * std::numbers::pi * hz / rate;
  const double k = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (std::size_t i = begin; i < end; ++i) {
    const double s0 = d[i] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
  return end > begin ? static_cast<float>(std::sqrt(std::max(power, 0.0)) / (end - begin)) : 0.0f;
}

// The strongest of the frequencies from `low` to `high` (in `step` Hz) in a stretch.
float Pitch(const engine::AudioClip& clip, float from, float seconds, float low, float high,
            float step) {
  float best = low, strongest = -1.0f;
  for (float hz = low; hz <= high; hz += step) {
    const float s = Strength(clip, from, seconds, hz);
    if (s > strongest) {
      strongest = s;
      best = hz;
    }
  }
  return best;
}

// When a frequency first reaches half its greatest strength, in 10 ms steps.
float Onset(const engine::AudioClip& clip, float hz) {
  std::vector<float> strength;
  for (float t = 0.0f; t + 0.02f < clip.length(); t += 0.01f) {
    strength.push_back(Strength(clip, t, 0.02f, hz));
  }
  const float most = *std::max_element(strength.begin(), strength.end());
  for (std::size_t i = 0; i < strength.size(); ++i) {
    if (strength[i] >= 0.5f * most) return 0.01f * static_cast<float>(i);
  }
  return -1.0f;
}

float Midi(int note) { return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f); }

TEST(SynthesizedSound, NothingClipsAndTheMusicSitsUnderTheCues) {
  float quietestCue = 1.0f;
  for (const Named& c : Cues()) {
    ASSERT_TRUE(c.clip) << c.name;
    EXPECT_EQ(c.clip->name(), c.name);
    const float peak = Peak(*c.clip);
    EXPECT_LT(peak, 1.0f) << c.name;
    EXPECT_GT(peak, 0.3f) << c.name << " is audible";
    quietestCue = std::min(quietestCue, peak);
  }
  for (const Named& m : Music()) {
    ASSERT_TRUE(m.clip) << m.name;
    const float peak = Peak(*m.clip);
    EXPECT_LT(peak, quietestCue) << m.name;
    EXPECT_GT(peak, 0.1f) << m.name << " is audible";
    for (float s : m.clip->data()) ASSERT_TRUE(std::isfinite(s)) << m.name;
  }
}

TEST(SynthesizedSound, LoopsLastWholeBarsAndJoinWithoutAClick) {
  struct Case {
    Named loop;
    float seconds;  // four bars of four beats at the world's tempo; one run cycle
  };
  const auto music = Music();
  const Case cases[] = {
      {music[0], 16 * 60.0f / 90.0f},  {music[1], 16 * 60.0f / 110.0f},
      {music[2], 16 * 60.0f / 120.0f}, {music[3], 16 * 60.0f / 80.0f},
      {music[4], 16 * 60.0f / 95.0f},  {Cues()[4], 0.6f},
  };
  for (const Case& c : cases) {
    const engine::AudioClip& clip = *c.loop.clip;
    EXPECT_NEAR(clip.length(), c.seconds, 1.0f / static_cast<float>(clip.frequency()))
        << c.loop.name;
    const auto& d = clip.data();
    ASSERT_GT(d.size(), 2u);
    // Across the seam the wave moves no more than a smooth step does.
    EXPECT_LT(std::abs(d.back() - d.front()), 0.03f) << c.loop.name;
  }
}

TEST(SynthesizedSound, TheCuesRiseFallAndChimeAsTheirGesturesAsk) {
  const content::GameCueClips& cues = content::GameCues();

  // Level start: C5, E5 and G5 come in one after the other, rising.
  const float c5 = Onset(*cues.levelStart, Midi(72));
  const float e5 = Onset(*cues.levelStart, Midi(76));
  const float g5 = Onset(*cues.levelStart, Midi(79));
  EXPECT_LT(c5, e5);
  EXPECT_LT(e5, g5);
  EXPECT_LT(cues.levelStart->length(), 1.0f);

  // The lift glides up from about 300 Hz to about 600, the drop down from 180 to 90.
  const engine::AudioClip& lift = *cues.blockDrag;
  EXPECT_LT(Pitch(lift, 0.0f, 0.03f, 250, 700, 10), 420);
  EXPECT_GT(Pitch(lift, lift.length() - 0.03f, 0.03f, 250, 700, 10), 480);
  const engine::AudioClip& drop = *cues.blockDrop;
  EXPECT_GT(Pitch(drop, 0.0f, 0.05f, 60, 220, 5), 140);
  EXPECT_LT(Pitch(drop, 0.15f, 0.05f, 60, 220, 5), 120);
  // ... with a click: the sharpest edges of the whole cue lie in its first milliseconds.
  const auto& d = drop.data();
  const auto edge = [&](std::size_t from, std::size_t to) {
    float most = 0.0f;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, d.size()); ++i) {
      most = std::max(most, std::abs(d[i] - d[i - 1]));
    }
    return most;
  };
  const auto ms = static_cast<std::size_t>(drop.frequency() / 1000);
  EXPECT_GT(edge(0, 6 * ms), 3.0f * edge(10 * ms, d.size()));

  // The collect: B5, then E6, which rings on at the end.
  const engine::AudioClip& chime = *cues.neccessaryGet;
  EXPECT_LT(Onset(chime, Midi(83)), Onset(chime, Midi(88)));
  const float tail = chime.length() - 0.1f;
  EXPECT_GT(Strength(chime, tail, 0.05f, Midi(88)), Strength(chime, tail, 0.05f, Midi(83)));

  // Running: two taps half a cycle apart, quiet between them.
  const engine::AudioClip& run = *cues.run;
  const auto loudness = [&](float t) { return Strength(run, t, 0.02f, 120.0f); };
  const float tap = std::max(loudness(0.0f), loudness(0.3f));
  EXPECT_GT(loudness(0.0f), 0.5f * tap);
  EXPECT_GT(loudness(0.3f), 0.5f * tap);
  EXPECT_LT(loudness(0.15f), 0.05f * tap);
  EXPECT_LT(loudness(0.45f), 0.05f * tap);
}

TEST(SynthesizedSound, ClipsAreMadeOncePerProcessAndShared) {
  const Clip water = content::WorldMusic().water;
  const Clip drop = content::GameCues().blockDrop;
  EXPECT_EQ(content::WorldMusic().water, water);
  EXPECT_EQ(content::GameCues().blockDrop, drop);
}

}  // namespace
