// A mono track that notes and hits are laid onto by time, for building music loops and cues.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace content {

class SynthTrack {
 public:
  using Buffer = engine::Synth::Buffer;

  // A loop is exactly `seconds` long and what rings past its end continues at its start, so
  // the clip repeats without a seam. A cue grows to fit its last sound.
  enum class Kind { Loop, Cue };
  SynthTrack(Kind kind, float seconds, int sampleRate);

  int sampleRate() const { return sampleRate_; }
  float length() const;  // s
  const Buffer& samples() const { return samples_; }

  // Adds `sound` times `gain` from `at` seconds on.
  void Add(const Buffer& sound, float at, float gain = 1.0f);
  // A tone with an envelope; `decayRate` (1/s) adds an exponential fade on top, as a struck
  // or plucked sound has. A note played again is reused rather than made anew.
  void Note(engine::Waveform wave, float hz, float at, float duration, float amplitude,
            const engine::AdsrEnvelope& envelope, float decayRate = 0.0f);
  // A tone that holds for the whole loop and ends on the phase it began with: its frequency is
  // moved to the nearest whole number of periods per stretch of about a second, and that
  // stretch repeats. `swellsPerLoop` slow swells of loudness keep it alive.
  void Drone(engine::Waveform wave, float hz, float amplitude, int swellsPerLoop = 0);

  // Scales the track so that its loudest sample is `peak`.
  void Normalize(float peak);
  std::shared_ptr<engine::AudioClip> ToClip(std::string name) const;

  // --- helpers for building sounds ---
  static float Midi(int note);  // Hz of a MIDI note number (69 is A4, 440 Hz)
  static void Decay(Buffer& samples, float rate, int sampleRate);  // times exp(-rate t)
  // A one-pole low-pass at `cutoff` Hz; softens the edges of square and sawtooth waves.
  static void LowPass(Buffer& samples, float cutoff, int sampleRate);
  // The difference of neighbouring samples: keeps the hiss of noise and drops its rumble.
  static void HighPass(Buffer& samples);
  // A plucked string (Karplus-Strong): a burst of noise fed through a damped delay line.
  static Buffer Pluck(float hz, float duration, int sampleRate, std::uint32_t seed,
                      float damping = 0.996f);

 private:
  struct MadeNote {
    engine::Waveform wave;
    float hz, duration, amplitude, decayRate;
    engine::AdsrEnvelope envelope;
    Buffer samples;
  };
  const Buffer& MakeNote(engine::Waveform wave, float hz, float duration, float amplitude,
                         const engine::AdsrEnvelope& envelope, float decayRate);

  Kind kind_;
  int sampleRate_;
  Buffer samples_;
  std::vector<MadeNote> notes_;  // every distinct note made so far
};

}  // namespace content
