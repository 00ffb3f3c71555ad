// The effect cues (level start, lift, drop, collect), the running loop and the further cues,
// the tonal ones in the world's key.
#include "content/audio/GameCues.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "content/audio/SynthTrack.h"
#include "services/Config.h"

namespace content {
namespace {

using engine::AdsrEnvelope;
using engine::Synth;
using engine::Waveform;

constexpr int kCueRate = 44100;
// Cues stand above the music (peak 0.4) and keep clear of clipping when two overlap a little.
constexpr float kCuePeak = 0.8f;
constexpr float kRunPeak = 0.55f;  // footsteps stay in the background

SynthTrack Cue() { return SynthTrack(SynthTrack::Kind::Cue, 0.0f, kCueRate); }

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
  Synth::Buffer blip = Synth::Sweep(Waveform::Sine, 300.0f, 600.0f, 0.09f, kCueRate, 1.0f);
  Synth::Buffer edge = Synth::Sweep(Waveform::Triangle, 600.0f, 1200.0f, 0.09f, kCueRate, 0.15f);
  blip = Synth::Mix(blip, edge);
  Synth::ApplyEnvelope(blip, AdsrEnvelope{0.005f, 0.02f, 0.8f, 0.04f}, kCueRate);
  t.Add(blip, 0.0f);
  t.Normalize(kCuePeak);
  return t.ToClip("blockDrag");
}

// The drop: a thump falling from 180 to 90 Hz, with a click on contact.
std::shared_ptr<engine::AudioClip> BuildBlockDrop() {
  SynthTrack t = Cue();
  Synth::Buffer thump = Synth::Sweep(Waveform::Sine, 180.0f, 90.0f, 0.2f, kCueRate, 1.0f);
  Synth::ApplyEnvelope(thump, AdsrEnvelope{0.002f, 0.03f, 0.8f, 0.06f}, kCueRate);
  SynthTrack::Decay(thump, 12.0f, kCueRate);
  t.Add(thump, 0.0f);
  Synth::Buffer click = Synth::Noise(0.006f, kCueRate, 1.0f, 5u);
  SynthTrack::HighPass(click);
  Synth::ApplyEnvelope(click, AdsrEnvelope{0.0005f, 0.001f, 0.6f, 0.004f}, kCueRate);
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
  // A glint of sparkle over the second note: the gem's own, no other cue has it.
  const AdsrEnvelope glint{0.002f, 0.02f, 0.3f, 0.04f};
  const int sparkle[] = {100, 103, 107};
  for (int i = 0; i < 3; ++i) {
    t.Note(Waveform::Sine, SynthTrack::Midi(sparkle[i]), 0.1f + 0.035f * static_cast<float>(i),
           0.09f, 0.08f, glint, 25.0f);
  }
  t.Normalize(kCuePeak);
  return t.ToClip("neccessaryGet");
}

// Running: two soft footfalls in one 0.6 s loop, the length of the run cycle.
std::shared_ptr<engine::AudioClip> BuildRun() {
  constexpr float kCycle = 0.6f;  // s
  SynthTrack t(SynthTrack::Kind::Loop, kCycle, kCueRate);
  const AdsrEnvelope env{0.002f, 0.015f, 0.5f, 0.03f};
  for (int step = 0; step < 2; ++step) {
    const float at = 0.005f + 0.5f * kCycle * static_cast<float>(step);
    Synth::Buffer tap = Synth::Noise(0.05f, kCueRate, 1.0f, 21u + static_cast<unsigned>(step));
    SynthTrack::LowPass(tap, 1500.0f, kCueRate);
    tap = Synth::Mix(tap, Synth::Sweep(Waveform::Sine, 140.0f, 90.0f, 0.05f, kCueRate, 0.6f));
    Synth::ApplyEnvelope(tap, env, kCueRate);
    // The second foot lands a little lighter.
    t.Add(tap, at, step == 0 ? 1.0f : 0.8f);
  }
  t.Normalize(kRunPeak);
  return t.ToClip("run");
}

// ---- the further cues --------------------------------------------------------------------------

// A world's key: its tonic (MIDI, the octave of middle C) and scale.
struct Key {
  int tonic;
  std::vector<int> scale;  // semitones above the tonic
  // The scale's `degree`th note from the tonic in `octave` (4: the tonic itself); degrees past
  // the scale climb into the octaves above.
  int Note(int degree, int octave = 4) const {
    const int n = static_cast<int>(scale.size());
    const int up = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    const int within = degree - up * n;
    return tonic + 12 * (octave - 4 + up) + scale[static_cast<std::size_t>(within)];
  }
};

Key KeyOf(int worldID) {
  switch (worldID) {
    case 2: return {55 + 12, {0, 2, 4, 7, 9}};        // Forest: G major, its pentatonic
    case 3: return {62, {0, 3, 5, 7, 10}};            // Lava: D minor pentatonic
    case 4: return {57, {0, 3, 5, 7, 10}};            // Underworld: A minor pentatonic
    case 5: return {64, {0, 1, 3, 5, 7, 8, 10}};      // Swamp: E Phrygian
    default: return {60, {0, 2, 4, 7, 9}};            // Water (and the test world): C pentatonic
  }
}

// A 40 ms tick near 1.2 kHz.
std::shared_ptr<engine::AudioClip> BuildUiTap() {
  SynthTrack t = Cue();
  Synth::Buffer tick = Synth::Tone(Waveform::Sine, 1200.0f, 0.04f, kCueRate, 1.0f);
  Synth::ApplyEnvelope(tick, AdsrEnvelope{0.001f, 0.008f, 0.4f, 0.02f}, kCueRate);
  SynthTrack::Decay(tick, 60.0f, kCueRate);
  t.Add(tick, 0.0f);
  Synth::Buffer edge = Synth::Noise(0.004f, kCueRate, 1.0f, 71u);
  SynthTrack::HighPass(edge);
  t.Add(edge, 0.0f, 0.15f);
  t.Normalize(0.45f);
  return t.ToClip("uiTap");
}

// A short falling minor second, dull: the half step above the tonic down to it, low and soft.
std::shared_ptr<engine::AudioClip> BuildDropRefused(const Key& key) {
  SynthTrack t = Cue();
  const AdsrEnvelope env{0.004f, 0.04f, 0.6f, 0.05f};
  const int low = key.tonic - 12;
  for (int i = 0; i < 2; ++i) {
    Synth::Buffer note = Synth::Tone(Waveform::Triangle, SynthTrack::Midi(low + 1 - i), 0.11f,
                                     kCueRate, 1.0f);
    SynthTrack::LowPass(note, 700.0f, kCueRate);
    Synth::ApplyEnvelope(note, env, kCueRate);
    t.Add(note, 0.09f * static_cast<float>(i), i == 0 ? 0.8f : 1.0f);
  }
  t.Normalize(0.6f);
  return t.ToClip("dropRefused");
}

// A soft whoosh of filtered noise that swells and dies away as the piece flies home.
std::shared_ptr<engine::AudioClip> BuildFlyHome() {
  SynthTrack t = Cue();
  Synth::Buffer air = Synth::Noise(0.45f, kCueRate, 1.0f, 81u);
  SynthTrack::LowPass(air, 900.0f, kCueRate);
  SynthTrack::LowPass(air, 1400.0f, kCueRate);
  Synth::ApplyEnvelope(air, AdsrEnvelope{0.18f, 0.05f, 0.8f, 0.2f}, kCueRate);
  t.Add(air, 0.0f);
  t.Normalize(0.42f);
  return t.ToClip("flyHome");
}

// The glow wave: a shimmering note a cell, one glow step apart, rising through the key.
std::shared_ptr<engine::AudioClip> BuildGlowWave(const Key& key, int cells) {
  SynthTrack t = Cue();
  const AdsrEnvelope env{0.004f, 0.05f, 0.5f, 0.1f};
  const int top = static_cast<int>(key.scale.size()) * 2;  // two octaves up, then it rings on
  for (int i = 0; i < cells; ++i) {
    const float hz = SynthTrack::Midi(key.Note(std::min(i, top), 5));
    const float at = Config::glowAllDelay * static_cast<float>(i);
    t.Note(Waveform::Sine, hz, at, 0.3f, 0.3f, env, 9.0f);
    t.Note(Waveform::Sine, hz * 2.0f, at, 0.15f, 0.08f, env, 18.0f);
  }
  t.Normalize(0.55f);
  return t.ToClip("glowWave");
}

// The stair: a pluck a step, one walk step apart, climbing the key.
std::shared_ptr<engine::AudioClip> BuildStairClimb(const Key& key, int steps) {
  SynthTrack t = Cue();
  for (int i = 0; i < steps; ++i) {
    Synth::Buffer pluck = SynthTrack::Pluck(SynthTrack::Midi(key.Note(i, 4)), 0.35f, kCueRate,
                                            91u + static_cast<unsigned>(i), 0.994f);
    t.Add(pluck, Config::playerMovementSpeed * static_cast<float>(i));
  }
  t.Normalize(0.55f);
  return t.ToClip("stairClimb");
}

// A popup opening: two soft notes, the fifth then the octave.
std::shared_ptr<engine::AudioClip> BuildPopupOpen(const Key& key) {
  SynthTrack t = Cue();
  const AdsrEnvelope env{0.015f, 0.06f, 0.6f, 0.12f};
  const int notes[] = {key.tonic + 7, key.tonic + 12};
  for (int i = 0; i < 2; ++i) {
    const float hz = SynthTrack::Midi(notes[i]);
    t.Note(Waveform::Sine, hz, 0.09f * static_cast<float>(i), 0.28f, 0.6f, env, 5.0f);
    t.Note(Waveform::Triangle, hz * 2.0f, 0.09f * static_cast<float>(i), 0.16f, 0.08f, env, 10.0f);
  }
  t.Normalize(0.5f);
  return t.ToClip("popupOpen");
}

// A world unlocked: a short fanfare of chords, I IV V and I again, the last held.
std::shared_ptr<engine::AudioClip> BuildWorldUnlocked(const Key& key) {
  SynthTrack t = Cue();
  const AdsrEnvelope brass{0.02f, 0.08f, 0.7f, 0.12f};
  const int roots[] = {0, 5, 7, 12};
  const bool minor = key.scale.size() > 1 && key.scale[1] != 2;  // the minor keys' third
  for (int c = 0; c < 4; ++c) {
    const float at = 0.17f * static_cast<float>(c);
    const float hold = c == 3 ? 0.7f : 0.16f;
    const int root = key.tonic + roots[c];
    // The dominant is major in every key; the others follow the world's mode.
    const int third = c == 2 || !minor ? 4 : 3;
    for (const int step : {0, third, 7}) {
      const float hz = SynthTrack::Midi(root + step);
      t.Note(Waveform::Triangle, hz, at, hold, 0.35f, brass, c == 3 ? 2.5f : 4.0f);
      t.Note(Waveform::Sine, hz * 2.0f, at, hold, 0.08f, brass, 6.0f);
    }
    t.Note(Waveform::Sine, SynthTrack::Midi(root - 12), at, hold, 0.4f, brass, 3.0f);
  }
  t.Normalize(kCuePeak);
  return t.ToClip("worldUnlocked");
}

// A purchase: two bright coin notes, B5 and E6.
std::shared_ptr<engine::AudioClip> BuildPurchase() {
  SynthTrack t = Cue();
  const AdsrEnvelope env{0.001f, 0.03f, 0.5f, 0.12f};
  const int notes[] = {83, 88};
  for (int i = 0; i < 2; ++i) {
    const float hz = SynthTrack::Midi(notes[i]);
    const float at = 0.075f * static_cast<float>(i);
    Synth::Buffer coin = Synth::Tone(Waveform::Square, hz, i == 1 ? 0.4f : 0.1f, kCueRate, 0.5f);
    SynthTrack::LowPass(coin, 5000.0f, kCueRate);
    Synth::ApplyEnvelope(coin, env, kCueRate);
    SynthTrack::Decay(coin, i == 1 ? 7.0f : 20.0f, kCueRate);
    t.Add(coin, at);
    t.Note(Waveform::Sine, hz, at, i == 1 ? 0.4f : 0.1f, 0.4f, env, 6.0f);
  }
  t.Normalize(0.7f);
  return t.ToClip("purchase");
}

// A reward collected: a fast upward sparkle through the key, high up.
std::shared_ptr<engine::AudioClip> BuildRewardCollected(const Key& key) {
  SynthTrack t = Cue();
  const AdsrEnvelope env{0.002f, 0.03f, 0.5f, 0.08f};
  for (int i = 0; i < 9; ++i) {
    const float hz = SynthTrack::Midi(key.Note(i, 5));
    const float at = 0.032f * static_cast<float>(i);
    t.Note(Waveform::Sine, hz, at, i == 8 ? 0.4f : 0.12f, 0.35f, env, i == 8 ? 5.0f : 14.0f);
    t.Note(Waveform::Sine, hz * 3.0f, at, 0.08f, 0.06f, env, 30.0f);
  }
  t.Normalize(0.7f);
  return t.ToClip("rewardCollected");
}

std::shared_ptr<engine::AudioClip> BuildCue(SoundManager::Cue cue, int worldID, int count) {
  using Cue = SoundManager::Cue;
  const Key key = KeyOf(worldID);
  switch (cue) {
    case Cue::UiTap: return BuildUiTap();
    case Cue::DropRefused: return BuildDropRefused(key);
    case Cue::FlyHome: return BuildFlyHome();
    case Cue::GlowWave: return BuildGlowWave(key, count);
    case Cue::StairClimb: return BuildStairClimb(key, count);
    case Cue::PopupOpen: return BuildPopupOpen(key);
    case Cue::WorldUnlocked: return BuildWorldUnlocked(key);
    case Cue::Purchase: return BuildPurchase();
    case Cue::RewardCollected: return BuildRewardCollected(key);
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<engine::AudioClip> GameCue(SoundManager::Cue cue, int worldID, int count) {
  using Cue = SoundManager::Cue;
  const bool counted = cue == Cue::GlowWave || cue == Cue::StairClimb;
  count = counted ? std::clamp(count, 1, 48) : 0;
  const bool tonal = cue != Cue::UiTap && cue != Cue::FlyHome && cue != Cue::Purchase;
  if (!tonal || worldID < 1 || worldID > 5) worldID = tonal ? 1 : 0;
  // The made cues, by what they were made for; the counted ones also by the timing in force.
  using Made = std::tuple<int, int, int, float>;
  static std::map<Made, std::shared_ptr<engine::AudioClip>> made;
  const float timing = cue == Cue::GlowWave    ? Config::glowAllDelay
                       : cue == Cue::StairClimb ? Config::playerMovementSpeed
                                                : 0.0f;
  const Made keyOf{static_cast<int>(cue), worldID, count, timing};
  if (auto found = made.find(keyOf); found != made.end()) return found->second;
  auto clip = BuildCue(cue, worldID, count);
  made.emplace(keyOf, clip);
  return clip;
}

const GameCueClips& GameCues() {
  static const GameCueClips clips{BuildLevelStart(), BuildBlockDrag(), BuildBlockDrop(),
                                  BuildNeccessaryGet(), BuildRun()};
  return clips;
}

}  // namespace content
