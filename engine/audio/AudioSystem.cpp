// The OpenAL device and context, voices and clip buffers, and the clock that advances every
// source. Implements: mono and stereo 16-bit playback, gain, pitch, looping, master volume.
// Not implemented: sounds placed in space (every voice plays relative to the listener).
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool forceSilent = false;  // process-wide switch of the headless driver and tests

bool SilentByEnvironment() {
  const char* v = std::getenv("TRAILMAZE_AUDIO");
  return v && std::string_view(v) == "silent";
}
}  // namespace

struct AudioSystem::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::unordered_map<std::uint64_t, ALuint> buffers;  // by clip id; freed with the device

  ALuint BufferFor(const AudioClip& clip) {
    auto it = buffers.find(clip.id());
    if (it != buffers.end()) return it->second;
    std::vector<ALshort> pcm(clip.data().size());
    for (std::size_t i = 0; i < pcm.size(); ++i) {
      pcm[i] = static_cast<ALshort>(std::lround(std::clamp(clip.data()[i], -1.0f, 1.0f) * 32767.0f));
    }
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.frequency());
    buffers.emplace(clip.id(), b);
    return b;
  }

  ~Device() {
    for (auto& [id, b] : buffers) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }
};

void AudioSystem::SetForceSilent(bool silent) { forceSilent = silent; }

AudioSystem& AudioSystem::Get() { return Engine::Current().System<AudioSystem>(); }

AudioSystem::AudioSystem() {
  if (forceSilent || SilentByEnvironment()) {
    Log::Info("Audio: silent mode; sounds keep their timing but are not heard");
    return;
  }
  auto d = std::make_unique<Device>();
  d->device = alcOpenDevice(nullptr);
  if (d->device) d->context = alcCreateContext(d->device, nullptr);
  if (!d->context || !alcMakeContextCurrent(d->context)) {
    Log::Info("Audio: no output device; the game runs silent");
    return;  // `d` closes whatever it opened
  }
  device_ = std::move(d);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (device_) alListenerf(AL_GAIN, volume_);
}

void AudioSystem::Register(AudioSource& source) {
  if (source.registered_) return;
  source.registered_ = true;
  sources_.emplace_back(&source);
}

void AudioSystem::OnComponentDestroyed(Component& component) {
  auto* source = dynamic_cast<AudioSource*>(&component);
  if (!source) return;
  ReleaseVoice(source->voice_);
  source->voice_ = 0;
  for (const auto& s : source->oneShots_) ReleaseVoice(s.voice);
  source->oneShots_.clear();
  std::erase_if(sources_, [source](const Ref<AudioSource>& r) { return !r || r.get() == source; });
}

std::uint32_t AudioSystem::PlayVoice(std::uint32_t voice, const AudioClip& clip, float gain,
                                     float pitch, bool loop) {
  if (!device_) return 0;
  ALuint v = voice;
  if (!v) {
    alGenSources(1, &v);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of voices: this one stays silent
    alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
  alSourceStop(v);
  alSourcei(v, AL_BUFFER, static_cast<ALint>(device_->BufferFor(clip)));
  alSourcef(v, AL_GAIN, gain);
  alSourcef(v, AL_PITCH, pitch);
  alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(v);
  return v;
}

void AudioSystem::SetVoice(std::uint32_t voice, float gain, float pitch) {
  if (!device_ || !voice) return;
  alSourcef(voice, AL_GAIN, gain);
  alSourcef(voice, AL_PITCH, pitch);
}

void AudioSystem::StopVoice(std::uint32_t voice) {
  if (device_ && voice) alSourceStop(voice);
}

void AudioSystem::ReleaseVoice(std::uint32_t voice) {
  if (!device_ || !voice) return;
  ALuint v = voice;
  alSourceStop(v);
  alDeleteSources(1, &v);
}

void AudioSystem::OnPhase(FramePhase phase) {
  // At the start of a frame the clock moves by the time since the last one, so a sound
  // started during a frame has played exactly that long by the next.
  if (phase == FramePhase::Input) Advance(engine().time().unscaledDeltaTime);
}

void AudioSystem::Advance(float seconds) {
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
  for (const Ref<AudioSource>& ref : sources_) {
    AudioSource& s = *ref;
    const double step = static_cast<double>(seconds) * s.Speed();
    if (s.playing_ && s.clip) {
      s.position_ += step;
      const double length = s.clip->length();
      if (s.position_ >= length) {
        if (s.loop && length > 0.0) {
          s.position_ = std::fmod(s.position_, length);
        } else {
          s.playing_ = false;
          s.position_ = 0.0;
          StopVoice(s.voice_);
        }
      }
      if (s.playing_) SetVoice(s.voice_, s.Gain(1.0f), s.Speed());
    } else if (s.playing_) {
      s.playing_ = false;  // the clip was taken away while it played
      StopVoice(s.voice_);
    }
    for (auto& one : s.oneShots_) {
      one.position += step;
      SetVoice(one.voice, s.Gain(one.volumeScale), s.Speed());
    }
    std::erase_if(s.oneShots_, [this](const AudioSource::OneShot& one) {
      if (one.position < one.clip->length()) return false;
      ReleaseVoice(one.voice);
      return true;
    });
  }
}

}  // namespace engine
