// Each world's music: a four-bar loop in its own key, tempo and timbre, built from notes.
//
// Sections: shared | water | forest | lava | underworld | swamp | the set
#include "content/audio/WorldMusic.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "content/audio/SynthTrack.h"

namespace content {
namespace {

using engine::AdsrEnvelope;
using engine::Synth;
using engine::Waveform;

// ---- shared ----------------------------------------------------------------------------------

// Music is mono at a lower rate than the cues: it has nothing that needs the top octave, and
// it is four times as long.
constexpr int kRate = 22050;
constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;
// Music sits well under the cues (their peaks are 0.55 and up).
constexpr float kMusicPeak = 0.4f;

// One note of a part: start and length in beats, MIDI note number.
struct Step {
  float beat;
  float beats;
  int note;
};

struct Song {
  float bpm;
  float Seconds(float beats) const { return beats * 60.0f / bpm; }
  SynthTrack MakeTrack() const {
    return SynthTrack(SynthTrack::Kind::Loop, Seconds(kBars * kBeatsPerBar), kRate);
  }
};

// ---- water: 90 BPM, C pentatonic, sine marimba ------------------------------------------------

// A struck bar: the fundamental, and a fourth harmonic that dies away much faster.
void Marimba(SynthTrack& t, float hz, float at, float ring, float amplitude) {
  const AdsrEnvelope body{0.003f, 0.08f, 0.6f, 0.06f};
  t.Note(Waveform::Sine, hz, at, ring, amplitude, body, 4.0f);
  const AdsrEnvelope tick{0.002f, 0.03f, 0.3f, 0.03f};
  t.Note(Waveform::Sine, hz * 4.0f, at, 0.12f, amplitude * 0.22f, tick, 20.0f);
}

std::shared_ptr<engine::AudioClip> BuildWater() {
  const Song song{90.0f};
  SynthTrack t = song.MakeTrack();
  // C | Am | G | C, the tune in eighths over roots and fifths.
  for (const Step& s : std::initializer_list<Step>{
           {0, 0.5f, 76},   {0.5f, 0.5f, 79},  {1, 0.5f, 81},    {1.5f, 0.5f, 79},
           {2, 1, 76},      {3, 0.5f, 74},     {3.5f, 0.5f, 72}, {4, 0.5f, 69},
           {4.5f, 0.5f, 72}, {5, 0.5f, 76},    {5.5f, 0.5f, 72}, {6, 1, 74},
           {7, 1, 76},      {8, 0.5f, 79},     {8.5f, 0.5f, 81}, {9, 0.5f, 79},
           {9.5f, 0.5f, 76}, {10, 1, 74},      {11, 0.5f, 67},   {11.5f, 0.5f, 69},
           {12, 0.5f, 72},  {12.5f, 0.5f, 74}, {13, 0.5f, 76},   {13.5f, 0.5f, 79},
           {14, 1, 76},     {15, 0.5f, 74},    {15.5f, 0.5f, 72}}) {
    // A struck bar rings as long as it rings, whatever the note's value.
    Marimba(t, SynthTrack::Midi(s.note), song.Seconds(s.beat), 0.7f, 0.5f);
  }
  const int roots[kBars][2] = {{48, 55}, {45, 52}, {43, 50}, {48, 55}};
  for (int bar = 0; bar < kBars; ++bar) {
    for (int half = 0; half < 2; ++half) {
      Marimba(t, SynthTrack::Midi(roots[bar][half]),
              song.Seconds(static_cast<float>(bar * kBeatsPerBar + half * 2)), 1.0f, 0.45f);
    }
  }
  t.Normalize(kMusicPeak);
  return t.ToClip("waterBackground");
}

// ---- forest: 110 BPM, G major, triangle lead with a shaker ---------------------------------

std::shared_ptr<engine::AudioClip> BuildForest() {
  const Song song{110.0f};
  SynthTrack t = song.MakeTrack();
  const AdsrEnvelope lead{0.02f, 0.1f, 0.65f, 0.1f};
  // G | Em | C | D
  for (const Step& s : std::initializer_list<Step>{
           {0, 1, 74},      {1, 0.5f, 71},     {1.5f, 0.5f, 74}, {2, 1.5f, 79},
           {3.5f, 0.5f, 78}, {4, 1, 76},       {5, 0.5f, 74},    {5.5f, 0.5f, 71},
           {6, 1, 67},      {7, 1, 71},        {8, 1, 72},       {9, 0.5f, 76},
           {9.5f, 0.5f, 79}, {10, 1, 76},      {11, 0.5f, 72},   {11.5f, 0.5f, 74},
           {12, 1, 74},     {13, 0.5f, 78},    {13.5f, 0.5f, 76}, {14, 1.5f, 74},
           {15.5f, 0.5f, 69}}) {
    t.Note(Waveform::Triangle, SynthTrack::Midi(s.note), song.Seconds(s.beat),
           song.Seconds(s.beats) * 0.95f, 0.45f, lead, 1.5f);
  }
  const AdsrEnvelope bass{0.01f, 0.08f, 0.7f, 0.08f};
  const int roots[kBars][2] = {{43, 50}, {40, 47}, {48, 43}, {50, 45}};
  for (int bar = 0; bar < kBars; ++bar) {
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      t.Note(Waveform::Triangle, SynthTrack::Midi(roots[bar][beat % 2]),
             song.Seconds(static_cast<float>(bar * kBeatsPerBar + beat)), song.Seconds(0.85f),
             0.4f, bass, 2.0f);
    }
  }
  // The shaker: a hiss on every eighth, leaning on the off-beats.
  const AdsrEnvelope shake{0.008f, 0.015f, 0.4f, 0.03f};
  for (int eighth = 0; eighth < kBars * kBeatsPerBar * 2; ++eighth) {
    Synth::Buffer hiss = Synth::Noise(0.06f, kRate, 1.0f, 101u + static_cast<unsigned>(eighth));
    SynthTrack::HighPass(hiss);
    Synth::ApplyEnvelope(hiss, shake, kRate);
    t.Add(hiss, song.Seconds(0.5f * static_cast<float>(eighth)), eighth % 2 ? 0.22f : 0.12f);
  }
  t.Normalize(kMusicPeak);
  return t.ToClip("forestBackground");
}

// ---- lava: 120 BPM, D minor, sawtooth bass, noise drums --------------------------------------

std::shared_ptr<engine::AudioClip> BuildLava() {
  const Song song{120.0f};
  SynthTrack t = song.MakeTrack();
  // Dm | Bb | Gm | A, the bass in eighths: root, root, octave, root, root, octave, root, fifth.
  const int roots[kBars] = {38, 34, 31, 33};
  const int figure[8] = {0, 0, 12, 0, 0, 12, 0, 7};
  const AdsrEnvelope pluck{0.005f, 0.06f, 0.55f, 0.04f};
  for (int bar = 0; bar < kBars; ++bar) {
    for (int i = 0; i < 8; ++i) {
      Synth::Buffer saw = Synth::Tone(Waveform::Sawtooth, SynthTrack::Midi(roots[bar] + figure[i]),
                                      song.Seconds(0.45f), kRate, 0.6f);
      SynthTrack::LowPass(saw, 700.0f, kRate);
      Synth::ApplyEnvelope(saw, pluck, kRate);
      const float beat = static_cast<float>(bar * kBeatsPerBar) + 0.5f * static_cast<float>(i);
      t.Add(saw, song.Seconds(beat));
    }
  }
  // Drums: a kick on 1 and 3 (and a pickup before the loop comes round), a snare on 2 and 4,
  // a closed hat on every eighth.
  const AdsrEnvelope hit{0.002f, 0.02f, 0.8f, 0.05f};
  Synth::Buffer kick = Synth::Sweep(Waveform::Sine, 140.0f, 45.0f, 0.3f, kRate, 1.0f);
  Synth::ApplyEnvelope(kick, hit, kRate);
  SynthTrack::Decay(kick, 9.0f, kRate);
  Synth::Buffer snare = Synth::Noise(0.2f, kRate, 0.8f, 7u);
  SynthTrack::LowPass(snare, 4000.0f, kRate);
  snare = Synth::Mix(snare, Synth::Tone(Waveform::Triangle, 190.0f, 0.2f, kRate, 0.5f));
  Synth::ApplyEnvelope(snare, hit, kRate);
  SynthTrack::Decay(snare, 18.0f, kRate);
  Synth::Buffer hat = Synth::Noise(0.05f, kRate, 1.0f, 11u);
  SynthTrack::HighPass(hat);
  Synth::ApplyEnvelope(hat, AdsrEnvelope{0.001f, 0.01f, 0.5f, 0.03f}, kRate);
  for (int bar = 0; bar < kBars; ++bar) {
    const float b = static_cast<float>(bar * kBeatsPerBar);
    t.Add(kick, song.Seconds(b), 0.9f);
    t.Add(kick, song.Seconds(b + 2.0f), 0.9f);
    t.Add(snare, song.Seconds(b + 1.0f), 0.6f);
    t.Add(snare, song.Seconds(b + 3.0f), 0.6f);
    for (int i = 0; i < 8; ++i) t.Add(hat, song.Seconds(b + 0.5f * static_cast<float>(i)), 0.25f);
  }
  t.Add(kick, song.Seconds(15.5f), 0.6f);
  t.Normalize(kMusicPeak);
  return t.ToClip("lavaBackground");
}

// ---- underworld: 80 BPM, A minor, square-wave bells over a drone ------------------------------

std::shared_ptr<engine::AudioClip> BuildUnderworld() {
  const Song song{80.0f};
  SynthTrack t = song.MakeTrack();
  t.Drone(Waveform::Triangle, SynthTrack::Midi(45), 0.22f, 2);
  t.Drone(Waveform::Sine, SynthTrack::Midi(52), 0.12f, 3);
  const AdsrEnvelope strike{0.003f, 0.1f, 0.5f, 0.3f};
  // A bell rings the same however long its note is, so each pitch is made once.
  constexpr float kRing = 1.2f;  // s; the decay has left 3 % by then
  std::vector<std::pair<int, Synth::Buffer>> bells;
  const auto bell = [&](int note) -> const Synth::Buffer& {
    for (const auto& [made, samples] : bells) {
      if (made == note) return samples;
    }
    Synth::Buffer b = Synth::Tone(Waveform::Square, SynthTrack::Midi(note), kRing, kRate, 0.3f);
    SynthTrack::LowPass(b, 2400.0f, kRate);
    Synth::ApplyEnvelope(b, strike, kRate);
    SynthTrack::Decay(b, 2.5f, kRate);
    bells.emplace_back(note, std::move(b));
    return bells.back().second;
  };
  for (const Step& s : std::initializer_list<Step>{
           {0, 1, 69},  {1, 1, 72},  {2, 2, 76},  {4, 1, 74},  {5, 1, 72},  {6, 2, 71},
           {8, 1, 72},  {9, 1, 76},  {10, 1, 81}, {11, 1, 79}, {12, 1, 77}, {13, 1, 76},
           {14, 1, 74}, {15, 1, 76}}) {
    const float at = song.Seconds(s.beat);
    t.Add(bell(s.note), at);
    // A higher partial gives the square its bell shimmer.
    t.Note(Waveform::Sine, SynthTrack::Midi(s.note) * 2.0f, at, 0.45f, 0.12f, strike, 4.0f);
  }
  t.Normalize(kMusicPeak);
  return t.ToClip("underworldBackground");
}

// ---- swamp: 95 BPM, E Phrygian, plucks -----------------------------------------------------

std::shared_ptr<engine::AudioClip> BuildSwamp() {
  const Song song{95.0f};
  SynthTrack t = song.MakeTrack();
  std::uint32_t seed = 31u;
  // The falling half step F to E gives the mode its colour.
  for (const Step& s : std::initializer_list<Step>{
           {0, 0.5f, 64},    {0.5f, 0.5f, 65},  {1, 1, 64},       {2.5f, 0.5f, 59},
           {3, 0.5f, 60},    {3.5f, 0.5f, 59},  {4, 0.5f, 64},    {4.5f, 0.5f, 65},
           {5, 1, 67},       {6, 0.5f, 65},     {6.5f, 0.5f, 64}, {7, 1, 62},
           {8, 0.5f, 64},    {8.5f, 0.5f, 65},  {9, 1, 64},       {10.5f, 0.5f, 59},
           {11, 0.5f, 60},   {11.5f, 0.5f, 59}, {12, 0.5f, 60},   {12.5f, 0.5f, 59},
           {13, 1, 57},      {14, 1, 53},       {15, 1, 52}}) {
    t.Add(SynthTrack::Pluck(SynthTrack::Midi(s.note), song.Seconds(s.beats) + 0.4f, kRate, seed++),
          song.Seconds(s.beat), 0.5f);
  }
  for (int bar = 0; bar < kBars; ++bar) {
    for (int half = 0; half < 2; ++half) {
      const int note = bar == kBars - 1 && half == 1 ? 41 : 40;
      Synth::Buffer low =
          SynthTrack::Pluck(SynthTrack::Midi(note), song.Seconds(1.9f), kRate, seed++, 0.998f);
      SynthTrack::LowPass(low, 600.0f, kRate);
      t.Add(low, song.Seconds(static_cast<float>(bar * kBeatsPerBar + half * 2)), 0.7f);
    }
  }
  t.Normalize(kMusicPeak);
  return t.ToClip("swampBackground");
}

}  // namespace

// ---- the set ---------------------------------------------------------------------------------

const WorldMusicClips& WorldMusic() {
  static const WorldMusicClips clips{BuildWater(), BuildForest(), BuildLava(), BuildUnderworld(),
                                     BuildSwamp()};
  return clips;
}

}  // namespace content
