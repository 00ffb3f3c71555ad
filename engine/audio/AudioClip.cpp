// Audio clip construction and its derived lengths.
#include "engine/audio/AudioClip.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

// Turns raw samples into a clip whose numbers the length arithmetic can rely on: one or two
// channels, a positive rate and whole frames. Create settles the channel count before it checks
// the frames, because that check divides by it, and samples() and length() later divide without
// testing for zero.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  if (channels != 1 && channels != 2) {
    Log::Error("AudioClip \"" + name + "\": " + std::to_string(channels) +
               " channels; only mono and stereo play, taking it as mono");
    channels = 1;
  }
  if (frequency <= 0) {
    Log::Error("AudioClip \"" + name + "\": sample rate " + std::to_string(frequency) +
               "; using 44100 Hz");
    frequency = 44100;
  }
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Warning("AudioClip \"" + name + "\": the last frame lacks a channel and is dropped");
    // Five stereo samples leave a remainder of 1, so four stay, which is two frames.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  }
  // Atomic, so clips made on different threads still get distinct ids.
  static std::atomic<std::uint64_t> nextId{1};
  clip->id_ = nextId++;
  clip->name_ = std::move(name);
  clip->data_ = std::move(samples);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  return clip;
}

int AudioClip::samples() const { return static_cast<int>(data_.size()) / channels_; }

float AudioClip::length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }

}  // namespace engine
