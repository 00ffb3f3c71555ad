// A sound held in memory: interleaved samples in [-1, 1], mono or stereo, at a sample rate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Bad input (a channel count other than 1 or 2, a rate of 0, a ragged last frame) is logged
  // and made safe: mono, 44100 Hz, the ragged tail dropped.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                           int channels = 1, int frequency = 44100);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }  // samples per s per channel
  int samples() const;                         // frames: samples per channel
  float length() const;                        // s
  const std::vector<float>& data() const { return data_; }  // interleaved
  std::uint64_t id() const { return id_; }  // unique per clip in the process

 private:
  AudioClip() = default;
  std::string name_;
  std::vector<float> data_;
  int channels_ = 1;
  int frequency_ = 44100;
  std::uint64_t id_ = 0;
};

}  // namespace engine
