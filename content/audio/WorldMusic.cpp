// Each world's music: a piece of a few minutes in its own key, tempo and timbre, built from
// notes. Every piece runs in sections, A A' B A'' and round again, each time with a variation
// (an echo an octave up, a sparser or busier tune, a walking bass, a fuller beat), so nothing
// repeats exactly within two minutes; the whole piece loops without a seam.
//
// Sections: shared | water | forest | lava | underworld | swamp | the set
#include "content/audio/WorldMusic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "content/audio/SynthTrack.h"

namespace content {
namespace {

using engine::AdsrEnvelope;
using engine::Synth;
using engine::Waveform;

// ---- shared ----------------------------------------------------------------------------------

// Music is mono at a lower rate than the cues: nothing in it needs the top octaves, and each
// piece lasts two minutes and more.
constexpr int kMusicRate = 16000;
constexpr int kBeatsPerBar = 4;
constexpr int kPhraseBars = 4;
constexpr float kPhraseBeats = kPhraseBars * kBeatsPerBar;
// Music sits well under the cues (their peaks are 0.55 and up).
constexpr float kMusicPeak = 0.4f;

// One note of a part: start and length in beats, MIDI note number.
struct Step {
  float beat;
  float beats;
  int note;
};
using Phrase = std::vector<Step>;
using Chords = std::vector<int>;  // a bass root (MIDI) per bar of a phrase

// A section of the form: which tune over which chords, and how it is varied this time round.
struct Section {
  const Phrase* tune;
  const Chords* chords;
  int variation;  // 0 as written; 1 echoed; 2 sparse; 3 busy
  int transpose;  // semitones
  int round;      // which time round the form: each doubles the tune in its own way
};

// A, A', B, A'' and round again: `rounds` times (at most four). Within a round the three As
// are three different takes; each round doubles the tune its own way (not, an octave below, a
// fifth above, both), so no section of the piece sounds as another did. The last A leads back
// to the first without a break, so the loop is seamless.
std::vector<Section> Form(const Phrase& a, const Chords& aChords, const Phrase& b,
                          const Chords& bChords, int rounds, int bTranspose) {
  std::vector<Section> form;
  for (int r = 0; r < rounds; ++r) {
    const bool even = r % 2 == 0;
    form.push_back({&a, &aChords, even ? 0 : 2, 0, r});
    form.push_back({&a, &aChords, even ? 1 : 3, 0, r});
    form.push_back({&b, &bChords, r % 4, even ? 0 : bTranspose, r});
    form.push_back({&a, &aChords, even ? 3 : 1, 0, r});
  }
  return form;
}

struct Song {
  float bpm;
  float Seconds(float beats) const { return beats * 60.0f / bpm; }
};

// What a world's parts sound like, each called per note or per bar.
struct Voices {
  // The tune's note: Hz, when (s), how long (s), loudness.
  std::function<void(SynthTrack&, float hz, float at, float length, float amplitude)> lead;
  // One bar of bass from `at` (s) on the bar's root; `variation` picks the figure.
  std::function<void(SynthTrack&, int root, float at, int variation)> bass;
  // One bar of beat from `at` (s); `variation` 0 is the lightest.
  std::function<void(SynthTrack&, float at, int variation)> beat;
};

// The tune of one section as this variation plays it.
void PlayTune(SynthTrack& t, const Song& song, const Voices& v, const Section& s, float start) {
  const Phrase& tune = *s.tune;
  for (std::size_t i = 0; i < tune.size(); ++i) {
    const Step& n = tune[i];
    // The sparse take leaves out the short notes off the beat and holds the others longer.
    const bool offBeat = n.beat != static_cast<float>(static_cast<int>(n.beat));
    if (s.variation == 2 && offBeat && n.beats < 1.0f) continue;
    const float hz = SynthTrack::Midi(n.note + s.transpose);
    const float at = start + song.Seconds(n.beat);
    const float length = song.Seconds(s.variation == 2 ? n.beats + 0.5f : n.beats);
    v.lead(t, hz, at, length, 1.0f);
    // The round's doubling: an octave below on the second time round, a fifth above on the
    // third, both on the fourth.
    if (s.round % 4 == 1 || s.round % 4 == 3) v.lead(t, hz * 0.5f, at, length, 0.4f);
    if (s.round % 4 >= 2) v.lead(t, hz * 1.5f, at, length, 0.25f);
    if (s.variation == 1) {
      // The echo: the same note an octave up, a little later and softer.
      v.lead(t, hz * 2.0f, at + song.Seconds(0.25f), length * 0.6f, 0.35f);
    }
    if (s.variation == 3 && n.beats >= 1.0f && i + 1 < tune.size()) {
      // The busy take fills long notes with a passing note toward the next one.
      const int next = tune[i + 1].note + s.transpose;
      const int passing = n.note + s.transpose + (next > n.note + s.transpose ? 2 : -2);
      v.lead(t, SynthTrack::Midi(passing), at + song.Seconds(n.beats * 0.5f),
             song.Seconds(n.beats * 0.45f), 0.6f);
    }
  }
}

// Lays the whole form onto a loop: tune, bass and beat, section after section.
std::shared_ptr<engine::AudioClip> Render(const char* name, const Song& song, const Voices& v,
                                          const std::vector<Section>& form) {
  SynthTrack t(SynthTrack::Kind::Loop,
               song.Seconds(kPhraseBeats * static_cast<float>(form.size())), kMusicRate);
  for (std::size_t k = 0; k < form.size(); ++k) {
    const Section& s = form[k];
    const float start = song.Seconds(kPhraseBeats * static_cast<float>(k));
    PlayTune(t, song, v, s, start);
    for (int bar = 0; bar < kPhraseBars; ++bar) {
      const float at = start + song.Seconds(static_cast<float>(bar * kBeatsPerBar));
      const int root = (*s.chords)[static_cast<std::size_t>(bar)] + s.transpose;
      v.bass(t, root, at, s.variation);
      // The first section of the piece starts with the tune alone over the bass.
      if (k > 0 || bar >= 2) v.beat(t, at, s.variation);
    }
  }
  t.Normalize(kMusicPeak);
  return t.ToClip(name);
}

// ---- water: 90 BPM, C pentatonic, sine marimba ------------------------------------------------

// A struck bar: the fundamental, and a fourth harmonic that dies away much faster.
void Marimba(SynthTrack& t, float hz, float at, float amplitude) {
  const AdsrEnvelope body{0.003f, 0.08f, 0.6f, 0.06f};
  t.Note(Waveform::Sine, hz, at, 0.7f, 0.5f * amplitude, body, 4.0f);
  const AdsrEnvelope tick{0.002f, 0.03f, 0.3f, 0.03f};
  t.Note(Waveform::Sine, hz * 4.0f, at, 0.12f, 0.11f * amplitude, tick, 20.0f);
}

std::shared_ptr<engine::AudioClip> BuildWater() {
  const Song song{90.0f};
  // A over C | Am | G | C, B over Am | F | C | G, the tunes in eighths.
  static const Phrase a{
      {0, 0.5f, 76},    {0.5f, 0.5f, 79},  {1, 0.5f, 81},    {1.5f, 0.5f, 79},
      {2, 1, 76},       {3, 0.5f, 74},     {3.5f, 0.5f, 72}, {4, 0.5f, 69},
      {4.5f, 0.5f, 72}, {5, 0.5f, 76},     {5.5f, 0.5f, 72}, {6, 1, 74},
      {7, 1, 76},       {8, 0.5f, 79},     {8.5f, 0.5f, 81}, {9, 0.5f, 79},
      {9.5f, 0.5f, 76}, {10, 1, 74},       {11, 0.5f, 67},   {11.5f, 0.5f, 69},
      {12, 0.5f, 72},   {12.5f, 0.5f, 74}, {13, 0.5f, 76},   {13.5f, 0.5f, 79},
      {14, 1, 76},      {15, 0.5f, 74},    {15.5f, 0.5f, 72}};
  static const Phrase b{
      {0, 1, 81},    {1, 0.5f, 79},  {1.5f, 0.5f, 76}, {2, 1.5f, 74},  {3.5f, 0.5f, 72},
      {4, 1, 69},    {5, 1, 72},     {6, 1, 74},       {7, 1, 72},     {8, 0.5f, 76},
      {8.5f, 0.5f, 79}, {9, 1, 84},  {10, 1, 81},      {11, 1, 79},    {12, 1.5f, 74},
      {13.5f, 0.5f, 76}, {14, 1, 79}, {15, 1, 74}};
  static const Chords aChords{48, 45, 43, 48};
  static const Chords bChords{45, 41, 48, 43};
  Voices v;
  v.lead = [](SynthTrack& t, float hz, float at, float, float amplitude) {
    // A struck bar rings as long as it rings, whatever the note's value.
    Marimba(t, hz, at, amplitude);
  };
  v.bass = [song](SynthTrack& t, int root, float at, int variation) {
    // Root and fifth on the halves; the busy take walks up through the bar.
    if (variation == 3) {
      const int walk[4] = {0, 4, 7, 9};
      for (int q = 0; q < 4; ++q) {
        Marimba(t, SynthTrack::Midi(root + walk[q]), at + song.Seconds(static_cast<float>(q)),
                0.8f);
      }
      return;
    }
    Marimba(t, SynthTrack::Midi(root), at, 0.9f);
    Marimba(t, SynthTrack::Midi(root + 7), at + song.Seconds(2.0f), 0.8f);
  };
  // The beat: a soft wooden knock on 2 and 4, with ghost knocks when the tune gets busy.
  Synth::Buffer knock = Synth::Noise(0.03f, kMusicRate, 1.0f, 61u);
  SynthTrack::LowPass(knock, 2500.0f, kMusicRate);
  knock = Synth::Mix(knock, Synth::Tone(Waveform::Sine, 620.0f, 0.03f, kMusicRate, 0.8f));
  Synth::ApplyEnvelope(knock, AdsrEnvelope{0.001f, 0.01f, 0.4f, 0.015f}, kMusicRate);
  v.beat = [song, knock](SynthTrack& t, float at, int variation) {
    t.Add(knock, at + song.Seconds(1.0f), 0.18f);
    t.Add(knock, at + song.Seconds(3.0f), 0.18f);
    if (variation >= 1) t.Add(knock, at + song.Seconds(3.5f), 0.09f);
    if (variation == 3) t.Add(knock, at + song.Seconds(1.5f), 0.09f);
  };
  return Render("waterBackground", song, v, Form(a, aChords, b, bChords, 3, 2));
}

// ---- forest: 110 BPM, G major, triangle lead with a shaker ---------------------------------

std::shared_ptr<engine::AudioClip> BuildForest() {
  const Song song{110.0f};
  // A over G | Em | C | D, B over C | D | Bm | Em.
  static const Phrase a{
      {0, 1, 74},       {1, 0.5f, 71},    {1.5f, 0.5f, 74}, {2, 1.5f, 79},
      {3.5f, 0.5f, 78}, {4, 1, 76},       {5, 0.5f, 74},    {5.5f, 0.5f, 71},
      {6, 1, 67},       {7, 1, 71},       {8, 1, 72},       {9, 0.5f, 76},
      {9.5f, 0.5f, 79}, {10, 1, 76},      {11, 0.5f, 72},   {11.5f, 0.5f, 74},
      {12, 1, 74},      {13, 0.5f, 78},   {13.5f, 0.5f, 76}, {14, 1.5f, 74},
      {15.5f, 0.5f, 69}};
  static const Phrase b{
      {0, 1.5f, 76},   {1.5f, 0.5f, 74}, {2, 1, 72},      {3, 1, 76},     {4, 1.5f, 78},
      {5.5f, 0.5f, 76}, {6, 1, 74},      {7, 1, 78},      {8, 1, 79},     {9, 0.5f, 78},
      {9.5f, 0.5f, 76}, {10, 1, 74},     {11, 1, 71},     {12, 1, 71},    {13, 1, 74},
      {14, 1, 79},      {15, 1, 78}};
  static const Chords aChords{43, 40, 48, 50};
  static const Chords bChords{48, 50, 47, 40};
  Voices v;
  const AdsrEnvelope lead{0.02f, 0.1f, 0.65f, 0.1f};
  v.lead = [lead](SynthTrack& t, float hz, float at, float length, float amplitude) {
    t.Note(Waveform::Triangle, hz, at, length * 0.95f, 0.45f * amplitude, lead, 1.5f);
  };
  const AdsrEnvelope bass{0.01f, 0.08f, 0.7f, 0.08f};
  v.bass = [song, bass](SynthTrack& t, int root, float at, int variation) {
    // Root and fifth on the beats; the sparse take plays only the root on 1 and 3.
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      if (variation == 2 && beat % 2 == 1) continue;
      const int note = variation == 3 && beat == 3 ? root + 4 : root + (beat % 2 ? 7 : 0);
      t.Note(Waveform::Triangle, SynthTrack::Midi(note - 12 * (note > 52)),
             at + song.Seconds(static_cast<float>(beat)), song.Seconds(0.85f), 0.4f, bass, 2.0f);
    }
  };
  // The shaker: a hiss on every eighth, leaning on the off-beats; sixteenths when busy.
  std::vector<Synth::Buffer> hiss;
  for (unsigned k = 0; k < 4; ++k) {
    Synth::Buffer h = Synth::Noise(0.06f, kMusicRate, 1.0f, 101u + k);
    SynthTrack::HighPass(h);
    Synth::ApplyEnvelope(h, AdsrEnvelope{0.008f, 0.015f, 0.4f, 0.03f}, kMusicRate);
    hiss.push_back(std::move(h));
  }
  v.beat = [song, hiss](SynthTrack& t, float at, int variation) {
    const int per = variation == 3 ? 4 : 2;  // hits a beat
    for (int i = 0; i < kBeatsPerBar * per; ++i) {
      const bool off = i % per != 0;
      t.Add(hiss[static_cast<std::size_t>(i) % hiss.size()],
            at + song.Seconds(static_cast<float>(i) / static_cast<float>(per)),
            off ? 0.22f : 0.12f);
    }
  };
  return Render("forestBackground", song, v, Form(a, aChords, b, bChords, 4, 2));
}

// ---- lava: 120 BPM, D minor, sawtooth bass, noise drums --------------------------------------

std::shared_ptr<engine::AudioClip> BuildLava() {
  const Song song{120.0f};
  // A over Dm | Bb | Gm | A, B over F | C | Dm | A; a terse tune over the driving bass.
  static const Phrase a{
      {0, 1, 74},    {1, 0.5f, 77},  {1.5f, 0.5f, 76}, {2, 2, 74},    {4, 1, 70},
      {5, 0.5f, 74}, {5.5f, 0.5f, 72}, {6, 2, 70},     {8, 1, 67},    {9, 1, 70},
      {10, 1, 74},   {11, 1, 72},    {12, 1.5f, 73},   {13.5f, 0.5f, 76}, {14, 2, 73}};
  static const Phrase b{
      {0, 1.5f, 77},  {1.5f, 0.5f, 76}, {2, 1, 74},   {3, 1, 72},  {4, 2, 72},
      {6, 1, 76},     {7, 1, 79},       {8, 1.5f, 77}, {9.5f, 0.5f, 76}, {10, 2, 74},
      {12, 1, 73},    {13, 1, 76},      {14, 1, 79},  {15, 1, 76}};
  static const Chords aChords{38, 34, 31, 33};
  static const Chords bChords{29, 36, 38, 33};
  Voices v;
  const AdsrEnvelope leadEnv{0.01f, 0.08f, 0.6f, 0.08f};
  v.lead = [leadEnv](SynthTrack& t, float hz, float at, float length, float amplitude) {
    // A hollow square an octave down under a sine: the bass and drums drive, the tune glows.
    t.Note(Waveform::Square, hz * 0.5f, at, length * 0.9f, 0.2f * amplitude, leadEnv, 2.0f);
    t.Note(Waveform::Sine, hz, at, length * 0.9f, 0.38f * amplitude, leadEnv, 2.0f);
  };
  // The bass in eighths: root, root, octave, root, root, octave, root, fifth (sparse: roots on
  // the beats only).
  const AdsrEnvelope pluck{0.005f, 0.06f, 0.55f, 0.04f};
  auto saws = std::make_shared<std::vector<std::pair<int, Synth::Buffer>>>();
  v.bass = [song, saws, pluck](SynthTrack& t, int root, float at, int variation) {
    const auto saw = [&](int note) -> const Synth::Buffer& {
      for (const auto& [made, samples] : *saws) {
        if (made == note) return samples;
      }
      Synth::Buffer b = Synth::Tone(Waveform::Sawtooth, SynthTrack::Midi(note),
                                    song.Seconds(0.45f), kMusicRate, 0.6f);
      SynthTrack::LowPass(b, 700.0f, kMusicRate);
      Synth::ApplyEnvelope(b, pluck, kMusicRate);
      saws->emplace_back(note, std::move(b));
      return saws->back().second;
    };
    const int figure[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int i = 0; i < 8; ++i) {
      if (variation == 2 && i % 2 == 1) continue;
      t.Add(saw(root + figure[i]), at + song.Seconds(0.5f * static_cast<float>(i)));
    }
  };
  // Drums: a kick on 1 and 3, a snare on 2 and 4, a closed hat on every eighth; the busy take
  // adds a kick before 3 and an open hat at the bar's end.
  const AdsrEnvelope hit{0.002f, 0.02f, 0.8f, 0.05f};
  Synth::Buffer kick = Synth::Sweep(Waveform::Sine, 140.0f, 45.0f, 0.3f, kMusicRate, 1.0f);
  Synth::ApplyEnvelope(kick, hit, kMusicRate);
  SynthTrack::Decay(kick, 9.0f, kMusicRate);
  Synth::Buffer snare = Synth::Noise(0.2f, kMusicRate, 0.8f, 7u);
  SynthTrack::LowPass(snare, 4000.0f, kMusicRate);
  snare = Synth::Mix(snare, Synth::Tone(Waveform::Triangle, 190.0f, 0.2f, kMusicRate, 0.5f));
  Synth::ApplyEnvelope(snare, hit, kMusicRate);
  SynthTrack::Decay(snare, 18.0f, kMusicRate);
  Synth::Buffer hat = Synth::Noise(0.05f, kMusicRate, 1.0f, 11u);
  SynthTrack::HighPass(hat);
  Synth::ApplyEnvelope(hat, AdsrEnvelope{0.001f, 0.01f, 0.5f, 0.03f}, kMusicRate);
  Synth::Buffer open = Synth::Noise(0.25f, kMusicRate, 1.0f, 13u);
  SynthTrack::HighPass(open);
  Synth::ApplyEnvelope(open, AdsrEnvelope{0.002f, 0.05f, 0.4f, 0.15f}, kMusicRate);
  v.beat = [song, kick, snare, hat, open](SynthTrack& t, float at, int variation) {
    t.Add(kick, at, 0.9f);
    t.Add(kick, at + song.Seconds(2.0f), 0.9f);
    if (variation == 3) t.Add(kick, at + song.Seconds(1.5f), 0.6f);
    t.Add(snare, at + song.Seconds(1.0f), 0.6f);
    t.Add(snare, at + song.Seconds(3.0f), 0.6f);
    const int hats = variation == 2 ? 4 : 8;
    for (int i = 0; i < hats; ++i) {
      t.Add(hat, at + song.Seconds(4.0f * static_cast<float>(i) / static_cast<float>(hats)), 0.25f);
    }
    if (variation >= 1) t.Add(open, at + song.Seconds(3.5f), 0.15f);
  };
  return Render("lavaBackground", song, v, Form(a, aChords, b, bChords, 4, -2));
}

// ---- underworld: 80 BPM, A minor, square-wave bells over a drone ------------------------------

std::shared_ptr<engine::AudioClip> BuildUnderworld() {
  const Song song{80.0f};
  // A over Am | F | Dm | E, B over F | G | Am | E; bells answer each other.
  static const Phrase a{
      {0, 1, 69},  {1, 1, 72},  {2, 2, 76},  {4, 1, 74},  {5, 1, 72},  {6, 2, 71},
      {8, 1, 72},  {9, 1, 76},  {10, 1, 81}, {11, 1, 79}, {12, 1, 77}, {13, 1, 76},
      {14, 1, 74}, {15, 1, 76}};
  static const Phrase b{
      {0, 2, 77},  {2, 1, 76},  {3, 1, 74},  {4, 2, 79},  {6, 1, 77},  {7, 1, 76},
      {8, 1, 76},  {9, 1, 72},  {10, 2, 69}, {12, 1, 71}, {13, 1, 74}, {14, 2, 76}};
  static const Chords aChords{45, 41, 38, 40};
  static const Chords bChords{41, 43, 45, 40};
  Voices v;
  const AdsrEnvelope strike{0.003f, 0.1f, 0.5f, 0.3f};
  // A bell rings the same however long its note is, so each pitch is made once.
  constexpr float kRing = 1.2f;  // s; the decay has left 3 % by then
  auto bells = std::make_shared<std::vector<std::pair<float, Synth::Buffer>>>();
  v.lead = [bells, strike](SynthTrack& t, float hz, float at, float, float amplitude) {
    const Synth::Buffer* made = nullptr;
    for (const auto& [pitch, samples] : *bells) {
      if (pitch == hz) made = &samples;
    }
    if (!made) {
      Synth::Buffer b = Synth::Tone(Waveform::Square, hz, kRing, kMusicRate, 0.3f);
      SynthTrack::LowPass(b, 2400.0f, kMusicRate);
      Synth::ApplyEnvelope(b, strike, kMusicRate);
      SynthTrack::Decay(b, 2.5f, kMusicRate);
      bells->emplace_back(hz, std::move(b));
      made = &bells->back().second;
    }
    t.Add(*made, at, amplitude);
    // A higher partial gives the square its bell shimmer.
    t.Note(Waveform::Sine, hz * 2.0f, at, 0.45f, 0.12f * amplitude, strike, 4.0f);
  };
  // The drone: a low tone per bar that swells in and fades, on the bar's root and fifth.
  const AdsrEnvelope swell{0.8f, 0.4f, 0.8f, 0.9f};
  v.bass = [song, swell](SynthTrack& t, int root, float at, int variation) {
    const float bar = song.Seconds(static_cast<float>(kBeatsPerBar));
    t.Note(Waveform::Triangle, SynthTrack::Midi(root), at, bar + 0.6f, 0.22f, swell);
    if (variation != 2) {
      t.Note(Waveform::Sine, SynthTrack::Midi(root + 7), at, bar + 0.6f, 0.1f, swell);
    }
  };
  // The beat: a far-off low pulse on 1, and a tick on 3 once the piece has woken.
  Synth::Buffer pulse = Synth::Sweep(Waveform::Sine, 90.0f, 50.0f, 0.35f, kMusicRate, 1.0f);
  Synth::ApplyEnvelope(pulse, AdsrEnvelope{0.01f, 0.05f, 0.6f, 0.2f}, kMusicRate);
  SynthTrack::Decay(pulse, 6.0f, kMusicRate);
  Synth::Buffer tick = Synth::Noise(0.02f, kMusicRate, 1.0f, 41u);
  SynthTrack::HighPass(tick);
  Synth::ApplyEnvelope(tick, AdsrEnvelope{0.001f, 0.005f, 0.3f, 0.01f}, kMusicRate);
  v.beat = [song, pulse, tick](SynthTrack& t, float at, int variation) {
    t.Add(pulse, at, 0.35f);
    if (variation >= 1) t.Add(tick, at + song.Seconds(2.0f), 0.12f);
    if (variation == 3) {
      t.Add(tick, at + song.Seconds(3.0f), 0.08f);
      t.Add(pulse, at + song.Seconds(2.5f), 0.2f);
    }
  };
  return Render("underworldBackground", song, v, Form(a, aChords, b, bChords, 3, 3));
}

// ---- swamp: 95 BPM, E Phrygian, plucks -----------------------------------------------------

std::shared_ptr<engine::AudioClip> BuildSwamp() {
  const Song song{95.0f};
  // The falling half step F to E gives the mode its colour. A over Em | Em | F | Em, B over
  // Dm | C | F | E.
  static const Phrase a{
      {0, 0.5f, 64},    {0.5f, 0.5f, 65},  {1, 1, 64},       {2.5f, 0.5f, 59},
      {3, 0.5f, 60},    {3.5f, 0.5f, 59},  {4, 0.5f, 64},    {4.5f, 0.5f, 65},
      {5, 1, 67},       {6, 0.5f, 65},     {6.5f, 0.5f, 64}, {7, 1, 62},
      {8, 0.5f, 64},    {8.5f, 0.5f, 65},  {9, 1, 64},       {10.5f, 0.5f, 59},
      {11, 0.5f, 60},   {11.5f, 0.5f, 59}, {12, 0.5f, 60},   {12.5f, 0.5f, 59},
      {13, 1, 57},      {14, 1, 53},       {15, 1, 52}};
  static const Phrase b{
      {0, 1, 62},     {1, 0.5f, 65},  {1.5f, 0.5f, 69}, {2, 1.5f, 67}, {3.5f, 0.5f, 65},
      {4, 1, 64},     {5, 0.5f, 67},  {5.5f, 0.5f, 64}, {6, 2, 60},    {8, 1, 65},
      {9, 0.5f, 64},  {9.5f, 0.5f, 62}, {10, 1.5f, 60}, {11.5f, 0.5f, 62}, {12, 1, 65},
      {13, 1, 64},    {14, 2, 64}};
  static const Chords aChords{40, 40, 41, 40};
  static const Chords bChords{38, 36, 41, 40};
  Voices v;
  // Plucks of one pitch and length are made once; their seeds differ per pitch, so a string
  // sounds the same each time it is played, as a real one does.
  auto plucks = std::make_shared<std::vector<std::pair<std::pair<float, float>, Synth::Buffer>>>();
  const auto pluck = [plucks](float hz, float seconds, float damping) -> const Synth::Buffer& {
    for (const auto& [key, samples] : *plucks) {
      if (key.first == hz && key.second == seconds) return samples;
    }
    auto seed = static_cast<std::uint32_t>(31u + plucks->size());
    plucks->emplace_back(std::make_pair(hz, seconds),
                         SynthTrack::Pluck(hz, seconds, kMusicRate, seed, damping));
    return plucks->back().second;
  };
  v.lead = [pluck](SynthTrack& t, float hz, float at, float length, float amplitude) {
    // Lengths rounded to eighths of a second keep the made plucks few.
    const float seconds = static_cast<float>(static_cast<int>((length + 0.4f) * 8.0f)) / 8.0f;
    t.Add(pluck(hz, seconds, 0.996f), at, 0.5f * amplitude);
  };
  v.bass = [song, pluck](SynthTrack& t, int root, float at, int variation) {
    const int halves = variation == 3 ? 4 : 2;
    for (int h = 0; h < halves; ++h) {
      const float beat = static_cast<float>(h) * 4.0f / static_cast<float>(halves);
      Synth::Buffer low = pluck(SynthTrack::Midi(root), 1.875f, 0.998f);
      SynthTrack::LowPass(low, 600.0f, kMusicRate);
      t.Add(low, at + song.Seconds(beat), halves == 4 ? 0.5f : 0.7f);
    }
  };
  // The beat: a dull thud on 1 and a rattle of reeds on the off-beats, softly.
  Synth::Buffer thud = Synth::Sweep(Waveform::Sine, 110.0f, 60.0f, 0.18f, kMusicRate, 1.0f);
  Synth::ApplyEnvelope(thud, AdsrEnvelope{0.003f, 0.03f, 0.6f, 0.08f}, kMusicRate);
  SynthTrack::Decay(thud, 10.0f, kMusicRate);
  Synth::Buffer rattle = Synth::Noise(0.08f, kMusicRate, 1.0f, 51u);
  SynthTrack::LowPass(rattle, 3000.0f, kMusicRate);
  SynthTrack::HighPass(rattle);
  Synth::ApplyEnvelope(rattle, AdsrEnvelope{0.01f, 0.02f, 0.4f, 0.04f}, kMusicRate);
  v.beat = [song, thud, rattle](SynthTrack& t, float at, int variation) {
    t.Add(thud, at, 0.45f);
    if (variation != 2) t.Add(thud, at + song.Seconds(2.5f), 0.3f);
    for (int i = 0; i < kBeatsPerBar; ++i) {
      if (variation == 0 && i % 2 == 0) continue;
      t.Add(rattle, at + song.Seconds(static_cast<float>(i) + 0.5f), 0.12f);
    }
  };
  return Render("swampBackground", song, v, Form(a, aChords, b, bChords, 3, 2));
}

}  // namespace

// ---- the set ---------------------------------------------------------------------------------

const WorldMusicClips& WorldMusic() {
  static const WorldMusicClips clips{BuildWater(), BuildForest(), BuildLava(), BuildUnderworld(),
                                     BuildSwamp()};
  return clips;
}

}  // namespace content
