// A sound player on an object: one clip with volume, pitch and loop, plus one-shots that play
// over it. Disabling the source or deactivating its object stops it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
 public:
  std::shared_ptr<AudioClip> clip;  // shared with whoever made it
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed; 2 plays an octave up in half the time
  bool loop = false;
  bool mute = false;         // silences without stopping: the clip keeps its time
  bool playOnAwake = false;  // play `clip` whenever the source is enabled

  AudioSource() = default;
  AudioSource(const AudioSource& other);

  // Plays `clip` from its start (restarting it if it was playing). A disabled source, or one on
  // an inactive object, does not play (with a log line).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays `oneShot` once over whatever plays, at volume × `volumeScale`.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  // The clip or a one-shot is still sounding (by the clock, whether or not a device exists).
  bool isPlaying() const { return playing_ || !oneShots_.empty(); }
  float time() const { return static_cast<float>(position_); }  // s into the clip

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    double position = 0.0;  // s; double, so long runs of frame steps add up exactly enough
    float volumeScale = 1.0f;
    std::uint32_t voice = 0;
  };
  float Gain(float scale) const;
  float Speed() const;

  bool playing_ = false;
  double position_ = 0.0;   // s into `clip`
  std::uint32_t voice_ = 0;  // the device's voice for `clip`; 0 when none
  std::vector<OneShot> oneShots_;
  bool registered_ = false;  // known to the audio system
};

}  // namespace engine
