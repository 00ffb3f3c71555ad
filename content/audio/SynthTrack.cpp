// Laying sounds onto a track by time, with wrap-around for loops, and the small filters the
// music and cues share.
#include "content/audio/SynthTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

using engine::Synth;

SynthTrack::SynthTrack(Kind kind, float seconds, int sampleRate)
    : kind_(kind), sampleRate_(sampleRate), samples_(Synth::SampleCount(seconds, sampleRate)) {}

float SynthTrack::length() const {
  return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

void SynthTrack::Add(const Buffer& sound, float at, float gain) {
  if (sound.empty()) return;
  const std::size_t start = Synth::SampleCount(std::max(at, 0.0f), sampleRate_);
  if (kind_ == Kind::Cue) {
    if (samples_.size() < start + sound.size()) samples_.resize(start + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) samples_[start + i] += sound[i] * gain;
    return;
  }
  const std::size_t n = samples_.size();
  if (n == 0) return;
  std::size_t j = start % n;
  for (float s : sound) {
    samples_[j] += s * gain;
    if (++j == n) j = 0;
  }
}

const SynthTrack::Buffer& SynthTrack::MakeNote(engine::Waveform wave, float hz, float duration,
                                               float amplitude,
                                               const engine::AdsrEnvelope& envelope,
                                               float decayRate) {
  for (const MadeNote& n : notes_) {
    if (n.wave == wave && n.hz == hz && n.duration == duration && n.amplitude == amplitude &&
        n.decayRate == decayRate && n.envelope.attack == envelope.attack &&
        n.envelope.decay == envelope.decay && n.envelope.sustain == envelope.sustain &&
        n.envelope.release == envelope.release) {
      return n.samples;
    }
  }
  Buffer tone = Synth::Tone(wave, hz, duration, sampleRate_, amplitude);
  Synth::ApplyEnvelope(tone, envelope, sampleRate_);
  if (decayRate > 0.0f) Decay(tone, decayRate, sampleRate_);
  notes_.push_back({wave, hz, duration, amplitude, decayRate, envelope, std::move(tone)});
  return notes_.back().samples;
}

void SynthTrack::Note(engine::Waveform wave, float hz, float at, float duration, float amplitude,
                      const engine::AdsrEnvelope& envelope, float decayRate) {
  Add(MakeNote(wave, hz, duration, amplitude, envelope, decayRate), at);
}

void SynthTrack::Drone(engine::Waveform wave, float hz, float amplitude, int swellsPerLoop) {
  const std::size_t n = samples_.size();
  if (n == 0) return;
  // The longest whole share of the loop up to about a second: one tone of that length, fitted
  // to whole periods, repeats seamlessly and costs a fraction of a loop-long one.
  const auto second = static_cast<std::size_t>(sampleRate_);
  std::size_t stretch = n;
  for (std::size_t parts = std::max<std::size_t>(1, n / second); parts >= 1; --parts) {
    if (n % parts == 0) {
      stretch = n / parts;
      break;
    }
  }
  const double stretchSeconds = static_cast<double>(stretch) / sampleRate_;
  const double periods = std::max(1.0, std::round(hz * stretchSeconds));
  const Buffer tone = Synth::Tone(wave, static_cast<float>(periods / stretchSeconds),
                                  static_cast<float>(stretchSeconds), sampleRate_, amplitude);
  if (tone.size() != stretch) return;
  // The swell turns by a fixed angle a sample, so a rotation stands in for a cosine per sample.
  const double w = 2.0 * std::numbers::pi * swellsPerLoop / static_cast<double>(n);
  const double cw = std::cos(w), sw = std::sin(w);
  double c = 1.0, s = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double level = swellsPerLoop > 0 ? 0.75 - 0.25 * c : 1.0;
    samples_[i] += tone[i % stretch] * static_cast<float>(level);
    const double next = c * cw - s * sw;
    s = s * cw + c * sw;
    c = next;
  }
}

void SynthTrack::Normalize(float peak) {
  float loudest = 0.0f;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0.0f) Synth::Scale(samples_, peak / loudest);
}

std::shared_ptr<engine::AudioClip> SynthTrack::ToClip(std::string name) const {
  return engine::AudioClip::Create(std::move(name), samples_, 1, sampleRate_);
}

float SynthTrack::Midi(int note) {
  return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

void SynthTrack::Decay(Buffer& samples, float rate, int sampleRate) {
  // One multiplication a sample instead of an exp.
  const float step = std::exp(-rate / static_cast<float>(sampleRate));
  float level = 1.0f;
  for (float& s : samples) {
    s *= level;
    level *= step;
  }
}

void SynthTrack::LowPass(Buffer& samples, float cutoff, int sampleRate) {
  const float dt = 1.0f / static_cast<float>(sampleRate);
  const float rc = 1.0f / (2.0f * std::numbers::pi_v<float> * cutoff);
  const float a = dt / (rc + dt);
  float y = 0.0f;
  for (float& s : samples) {
    y += a * (s - y);
    s = y;
  }
}

void SynthTrack::HighPass(Buffer& samples) {
  float previous = 0.0f;
  for (float& s : samples) {
    const float x = s;
    s = 0.5f * (x - previous);
    previous = x;
  }
}

SynthTrack::Buffer SynthTrack::Pluck(float hz, float duration, int sampleRate, std::uint32_t seed,
                                     float damping) {
  const std::size_t n = Synth::SampleCount(duration, sampleRate);
  const std::size_t period =
      std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(sampleRate / hz)));
  Buffer line = Synth::Noise(static_cast<float>(period) / static_cast<float>(sampleRate),
                             sampleRate, 1.0f, seed);
  line.resize(period, 0.0f);
  // Raw white noise plucks like a pick on wire; a softer burst sounds like a gut string.
  LowPass(line, 3000.0f, sampleRate);
  Buffer out(n);
  std::size_t j = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t next = j + 1 == period ? 0 : j + 1;
    out[i] = line[j];
    // Averaging neighbours damps the high partials first, as a real string does.
    line[j] = damping * 0.5f * (line[j] + line[next]);
    j = next;
  }
  // A short fade at both ends: the noise burst would otherwise start and stop with a click.
  const std::size_t fade = std::min<std::size_t>(n / 2, static_cast<std::size_t>(sampleRate / 500));
  for (std::size_t i = 0; i < fade; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(fade);
    out[i] *= k;
    out[n - 1 - i] *= k;
  }
  return out;
}

}  // namespace content
