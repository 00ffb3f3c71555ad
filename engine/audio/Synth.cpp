// Waveform generation, noise, envelopes and mixing.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
// One period of the waveform at phase p in [0, 1).
float Wave(Waveform w, float p) {
  switch (w) {
    // Each shape stays within -1 and 1. Square is the only one that does not start at 0 when p is
    // 0.
    case Waveform::Sine:
      return std::sin(2.0f * std::numbers::pi_v<float> * p);
    case Waveform::Square:
      return p < 0.5f ? 1.0f : -1.0f;
    case Waveform::Triangle:
      // Three straight pieces meet at the peaks: p = 0.25 gives 2 - 1 = 1 and p = 0.75 gives 3 - 4
      // = -1, so the period starts and ends at 0.
      return p < 0.25f ? 4.0f * p : (p < 0.75f ? 2.0f - 4.0f * p : 4.0f * p - 4.0f);
    case Waveform::Sawtooth:
      return p < 0.5f ? 2.0f * p : 2.0f * p - 2.0f;
  }
  return 0.0f;
}
}  // namespace

std::size_t Synth::SampleCount(float duration, int sampleRate) {
  // The negated comparison also turns away NaN, which a plain duration <= 0 test would let through
  // to lround.
  if (!(duration > 0.0f) || sampleRate <= 0) return 0;
  return static_cast<std::size_t>(std::lround(static_cast<double>(duration) * sampleRate));
}

Synth::Buffer Synth::Tone(Waveform wave, float frequency, float duration, int sampleRate,
                          float amplitude) {
  return Sweep(wave, frequency, frequency, duration, sampleRate, amplitude);
}

Synth::Buffer Synth::Sweep(Waveform wave, float from, float to, float duration, int sampleRate,
                           float amplitude) {
  const std::size_t n = SampleCount(duration, sampleRate);
  Buffer out(n);
  double phase = 0.0;  // accumulated, so a glide stays continuous
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = amplitude * Wave(wave, static_cast<float>(phase));
    const double f = from + (to - from) * (static_cast<double>(i) / static_cast<double>(n));
    // Each step adds the fraction of a period that one sample covers: 441 Hz at 44100 gives 0.01.
    // Dropping the whole part below keeps the phase in the range Wave expects.
    phase += f / sampleRate;
    phase -= std::floor(phase);
  }
  return out;
}

Synth::Buffer Synth::Noise(float duration, int sampleRate, float amplitude, std::uint32_t seed) {
  const std::size_t n = SampleCount(duration, sampleRate);
  Buffer out(n);
  // xorshift maps 0 to 0 forever, so seed 0 is replaced and sounds the same as seed 1.
  std::uint32_t x = seed ? seed : 1u;  // xorshift: small, fast and the same everywhere
  for (std::size_t i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    out[i] = amplitude * (static_cast<float>(x) / 4294967295.0f * 2.0f - 1.0f);
  }
  return out;
}

Synth::Buffer Synth::Silence(float duration, int sampleRate) {
  return Buffer(SampleCount(duration, sampleRate), 0.0f);
}

void Synth::ApplyEnvelope(Buffer& samples, const AdsrEnvelope& envelope, int sampleRate) {
  if (samples.empty() || sampleRate <= 0) return;
  // Counts the gaps between samples, so the last sample falls exactly at the end: 5 samples at 4
  // per second run from 0 to 1.0 seconds.
  const float duration = static_cast<float>(samples.size() - 1) / static_cast<float>(sampleRate);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] *= envelope.Level(static_cast<float>(i) / static_cast<float>(sampleRate), duration);
  }
}

Synth::Buffer Synth::Mix(const Buffer& a, const Buffer& b, float gain, std::size_t offset) {
  // An offset past the end of a leaves silence between the two: 3 samples, then 2 at offset 5,
  // give 7 with samples 3 and 4 silent.
  Buffer out(std::max(a.size(), b.size() + offset), 0.0f);
  std::copy(a.begin(), a.end(), out.begin());
  for (std::size_t i = 0; i < b.size(); ++i) out[i + offset] += b[i] * gain;
  // Clipping comes after the sum, so samples of a outside the range are cut too, even where b adds
  // nothing.
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

Synth::Buffer Synth::Concat(const Buffer& a, const Buffer& b) {
  Buffer out(a);
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

void Synth::Scale(Buffer& samples, float gain) {
  for (float& s : samples) s *= gain;
}

}  // namespace engine
