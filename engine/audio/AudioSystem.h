// The audio device and the clock of every playing sound. OpenAL renders the sound where an
// output device exists; without one (or when forced silent) nothing is heard, one log line
// says so, and every source keeps its playing state from the clip's length all the same, so
// the game behaves identically with and without sound.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  // Silent mode for the headless driver and tests; read when a system starts. The environment
  // variable TRAILMAZE_AUDIO=silent does the same.
  static void SetForceSilent(bool silent);
  // The current engine's audio system, started on first use.
  static AudioSystem& Get();

  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool silent() const { return device_ == nullptr; }
  float volume() const { return volume_; }  // the listener's master volume, 0..1
  void SetVolume(float volume);

  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component& component) override;

  // --- used by AudioSource ---
  void Register(AudioSource& source);
  // Starts `clip` on `voice` (0 makes a new voice); returns the voice, 0 when silent.
  std::uint32_t PlayVoice(std::uint32_t voice, const AudioClip& clip, float gain, float pitch,
                          bool loop);
  void SetVoice(std::uint32_t voice, float gain, float pitch);
  void StopVoice(std::uint32_t voice);
  void ReleaseVoice(std::uint32_t voice);

 private:
  struct Device;
  void Advance(float seconds);

  std::unique_ptr<Device> device_;  // null in silent mode
  std::vector<Ref<AudioSource>> sources_;
  float volume_ = 1.0f;
};

}  // namespace engine
