// The effect cues (level start, lift, drop, collect) and the running loop.
#include "content/audio/GameCues.h"

#include "content/audio/SynthTrack.h"

namespace content {
namespace {

using engine::AdsrEnvelope;
using engine::Synth;
using engine::Waveform;

constexpr int kRate = 44100;
// Cues stand above the music (peak 0.4) and keep clear of clipping when two overlap a little.
constexpr float kCuePeak = 0.8f;
constexpr float kRunPeak = 0.55f;  // footsteps stay in the background

SynthTrack Cue() { return SynthTrack(SynthTrack::Kind::Cue, 0.0f, kRate); }

// A rising C-E-G arpeggio, the last note held.
std::shared_ptr<engine::AudioClip> BuildLevelStart() {
  SynthTrack t = Cue();
  const AdsrEnvelope env{0.005f, 0.06f, 0.6f, 0.12f};
  const int notes[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) {
    const float hz = SynthTrack::Midi(notes[i]);
    const float at = 0.1f * static_cast<float>(i);
    const float ring = i == 2 ? 0.5f : 0.3f;
    t.Note(Waveform::Sine, hz, at, ring, 0.6f, env, 3.0f);
    t.Note(Waveform::Triangle, hz * 2.0f, at, ring * 0.7f, 0.15f, env, 6.0f);
  }
  t.Normalize(kCuePeak);
  return t.ToClip("levelStart");
}

// The lift: a short blip gliding up from 300 to 600 Hz.
std::shared_ptr<engine::AudioClip> BuildBlockDrag() {
  SynthTrack t = Cue();
  Synth::Buffer blip = Synth::Sweep(Waveform::Sine, 300.0f, 600.0f, 0.09f, kRate, 1.0f);
  Synth::Buffer edge = Synth::Sweep(Waveform::Triangle, 600.0f, 1200.0f, 0.09f, kRate, 0.15f);
  blip = Synth::Mix(blip, edge);
  Synth::ApplyEnvelope(blip, AdsrEnvelope{0.005f, 0.02f, 0.8f, 0.04f}, kRate);
  t.Add(blip, 0.0f);
  t.Normalize(kCuePeak);
  return t.ToClip("blockDrag");
}

// The drop: a thump falling from 180 to 90 Hz, with a click on contact.
std::shared_ptr<engine::AudioClip> BuildBlockDrop() {
  SynthTrack t = Cue();
  Synth::Buffer thump = Synth::Sweep(Waveform::Sine, 180.0f, 90.0f, 0.2f, kRate, 1.0f);
  Synth::ApplyEnvelope(thump, AdsrEnvelope{0.002f, 0.03f, 0.8f, 0.06f}, kRate);
  SynthTrack::Decay(thump, 12.0f, kRate);
  t.Add(thump, 0.0f);
  Synth::Buffer click = Synth::Noise(0.006f, kRate, 1.0f, 5u);
  SynthTrack::HighPass(click);
  Synth::ApplyEnvelope(click, AdsrEnvelope{0.0005f, 0.001f, 0.6f, 0.004f}, kRate);
  t.Add(click, 0.0f, 0.7f);
  t.Normalize(kCuePeak);
  return t.ToClip("blockDrop");
}

// The collect: a bright two-note chime, B5 then E6.
std::shared_ptr<engine::AudioClip> BuildNeccessaryGet() {
  SynthTrack t = Cue();
  const AdsrEnvelope env{0.003f, 0.05f, 0.6f, 0.15f};
  const int notes[] = {83, 88};
  for (int i = 0; i < 2; ++i) {
    const float hz = SynthTrack::Midi(notes[i]);
    const float at = 0.08f * static_cast<float>(i);
    t.Note(Waveform::Sine, hz, at, 0.55f, 0.6f, env, 4.0f);
    // An inharmonic partial makes it ring like metal rather than a whistle.
    t.Note(Waveform::Sine, hz * 2.76f, at, 0.25f, 0.12f, env, 12.0f);
  }
  t.Normalize(kCuePeak);
  return t.ToClip("neccessaryGet");
}

// Running: two soft footfalls in one 0.6 s loop, the length of the run cycle.
std::shared_ptr<engine::AudioClip> BuildRun() {
  constexpr float kCycle = 0.6f;  // s
  SynthTrack t(SynthTrack::Kind::Loop, kCycle, kRate);
  const AdsrEnvelope env{0.002f, 0.015f, 0.5f, 0.03f};
  for (int step = 0; step < 2; ++step) {
    const float at = 0.005f + 0.5f * kCycle * static_cast<float>(step);
    Synth::Buffer tap = Synth::Noise(0.05f, kRate, 1.0f, 21u + static_cast<unsigned>(step));
    SynthTrack::LowPass(tap, 1500.0f, kRate);
    tap = Synth::Mix(tap, Synth::Sweep(Waveform::Sine, 140.0f, 90.0f, 0.05f, kRate, 0.6f));
    Synth::ApplyEnvelope(tap, env, kRate);
    // The second foot lands a little lighter.
    t.Add(tap, at, step == 0 ? 1.0f : 0.8f);
  }
  t.Normalize(kRunPeak);
  return t.ToClip("run");
}

}  // namespace

const GameCueClips& GameCues() {
  static const GameCueClips clips{BuildLevelStart(), BuildBlockDrag(), BuildBlockDrop(),
                                  BuildNeccessaryGet(), BuildRun()};
  return clips;
}

}  // namespace content
