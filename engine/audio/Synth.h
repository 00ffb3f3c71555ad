// Procedural sound synthesis: tones of the basic waveforms, noise, envelopes and mixing, all
// as mono sample buffers in [-1, 1] to build AudioClips from.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AdsrEnvelope.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Sawtooth };

class Synth {
 public:
  using Buffer = std::vector<float>;

  // Samples in `duration` seconds at `sampleRate` (rounded to the nearest sample; 0 for bad input).
  static std::size_t SampleCount(float duration, int sampleRate);
  // A tone of constant frequency (Hz) and amplitude (0..1), starting at phase 0.
  static Buffer Tone(Waveform wave, float frequency, float duration, int sampleRate,
                     float amplitude = 1.0f);
  // A tone whose frequency glides linearly from `from` to `to` Hz.
  static Buffer Sweep(Waveform wave, float from, float to, float duration, int sampleRate,
                      float amplitude = 1.0f);
  // White noise from a seed: the same seed gives the same sound.
  static Buffer Noise(float duration, int sampleRate, float amplitude = 1.0f,
                      std::uint32_t seed = 1);
  static Buffer Silence(float duration, int sampleRate);

  // Shapes the buffer's loudness; the envelope spans the whole buffer.
  static void ApplyEnvelope(Buffer& samples, const AdsrEnvelope& envelope, int sampleRate);
  // `b` times `gain` added onto `a` from sample `offset` on; the result is as long as needed,
  // and clipped to [-1, 1].
  static Buffer Mix(const Buffer& a, const Buffer& b, float gain = 1.0f, std::size_t offset = 0);
  static Buffer Concat(const Buffer& a, const Buffer& b);
  static void Scale(Buffer& samples, float gain);
};

}  // namespace engine
