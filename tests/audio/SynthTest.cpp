// Sound synthesis: sample counts, waveform shapes, envelopes, noise, mixing and clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

using namespace engine;

// Checks the synthesiser on short buffers whose samples can be worked out by hand, then the clips
// built from such samples. Durations become sample counts, waveforms and envelopes are compared at
// known points, and noise is judged by its seed, bounds and mean. Low sample rates keep the
// arithmetic simple: at 1000 Hz, a sample's index is its time in milliseconds.
TEST(Synth, SampleCountsRoundToTheNearestSample) {
  EXPECT_EQ(Synth::Tone(Waveform::Sine, 440, 0.5f, 44100).size(), 22050u);
  EXPECT_EQ(Synth::Noise(0.1f, 22050).size(), 2205u);
  // 8000 / 3 is 2666.67, which rounds up to 2667; cutting off the fraction would give 2666.
  EXPECT_EQ(Synth::Silence(1.0f / 3.0f, 8000).size(), 2667u);
  // A negative duration or a zero rate gives an empty buffer.
  EXPECT_EQ(Synth::Tone(Waveform::Square, 440, -1.0f, 44100).size(), 0u);
  EXPECT_EQ(Synth::Tone(Waveform::Square, 440, 1.0f, 0).size(), 0u);
}

TEST(Synth, WaveformsHaveTheirShapeOverOnePeriod) {
  // A period of 8 samples: the values at each eighth of the period.
  const float h = std::sqrt(0.5f);
  struct Case {
    Waveform wave;
    std::vector<float> period;
  };
  // The sawtooth starts in the middle of its rise, so it begins at 0 like the sine and drops to -1
  // at half the period.
  const Case cases[] = {
      {Waveform::Sine, {0, h, 1, h, 0, -h, -1, -h}},
      {Waveform::Square, {1, 1, 1, 1, -1, -1, -1, -1}},
      {Waveform::Triangle, {0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f}},
      {Waveform::Sawtooth, {0, 0.25f, 0.5f, 0.75f, -1, -0.75f, -0.5f, -0.25f}},
  };
  for (const Case& c : cases) {
    // 1000 Hz at 8000 samples a second is 8 samples a period, so two periods make 16 samples, all
    // scaled by the 0.5 amplitude.
    const auto s = Synth::Tone(c.wave, 1000.0f, 2.0f / 1000.0f, 8000, 0.5f);
    ASSERT_EQ(s.size(), 16u);
    for (std::size_t i = 0; i < s.size(); ++i) {
      EXPECT_NEAR(s[i], 0.5f * c.period[i % 8], 1e-4f) << "wave " << static_cast<int>(c.wave) << " sample " << i;
    }
  }
  // A glide from 1 to 3 kHz crosses zero more and more often, without jumps.
  const auto sweep = Synth::Sweep(Waveform::Sine, 1000, 3000, 0.1f, 48000);
  int firstHalf = 0, secondHalf = 0;
  for (std::size_t i = 1; i < sweep.size(); ++i) {
    if ((sweep[i - 1] < 0) != (sweep[i] < 0)) (i < sweep.size() / 2 ? firstHalf : secondHalf)++;
    // At 3 kHz and 48000 samples a second, a full-scale sine moves at most about 0.39 between
    // samples, so a larger step means the phase jumped.
    EXPECT_LT(std::abs(sweep[i] - sweep[i - 1]), 0.45f);
  }
  EXPECT_GT(secondHalf, firstHalf * 3 / 2);
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleasesToSilence) {
  const AdsrEnvelope env{0.1f, 0.1f, 0.5f, 0.2f};
  struct Point {
    float t, level;
  };
  // For a 1 s sound the release starts at 1.0 - 0.2 = 0.8 s, so 0.9 s is halfway down from 0.5, at
  // 0.25. Times before the start or after the end are silent.
  for (const Point p : {Point{0, 0}, Point{0.05f, 0.5f}, Point{0.1f, 1}, Point{0.15f, 0.75f},
                        Point{0.5f, 0.5f}, Point{0.8f, 0.5f}, Point{0.9f, 0.25f}, Point{1.0f, 0},
                        Point{1.2f, 0}, Point{-0.1f, 0}}) {
    EXPECT_NEAR(env.Level(p.t, 1.0f), p.level, 1e-4f) << "t " << p.t;
  }
  // A sound shorter than the segments is squeezed, not cut: it still peaks and fades out.
  EXPECT_NEAR(env.Level(0.05f, 0.2f), 1.0f, 1e-4f);
  // The segments add up to 0.4 s, so in 0.2 s each takes half its time: peak at 0.05 s, hold level
  // at 0.1 s, silence at 0.2 s.
  EXPECT_NEAR(env.Level(0.1f, 0.2f), 0.5f, 1e-4f);
  EXPECT_NEAR(env.Level(0.2f, 0.2f), 0.0f, 1e-4f);

  // A square wave is 1 or -1 at each sample, so its absolute value after shaping is the envelope's
  // level.
  auto tone = Synth::Tone(Waveform::Square, 100, 1.0f, 1000);
  Synth::ApplyEnvelope(tone, env, 1000);
  EXPECT_EQ(tone.front(), 0.0f);
  // The last sample itself must be silent: a release ending one sample later would leave about
  // 0.0025 here.
  EXPECT_NEAR(tone.back(), 0.0f, 1e-6f);
  EXPECT_NEAR(std::abs(tone[100]), 1.0f, 0.01f);
  EXPECT_NEAR(std::abs(tone[500]), 0.5f, 1e-4f);
}

TEST(Synth, NoiseIsRepeatableBoundedAndCentred) {
  const auto a = Synth::Noise(0.5f, 8000, 0.8f, 7);
  EXPECT_EQ(a, Synth::Noise(0.5f, 8000, 0.8f, 7));
  EXPECT_NE(a, Synth::Noise(0.5f, 8000, 0.8f, 8));
  double sum = 0;
  for (float s : a) {
    EXPECT_LE(std::abs(s), 0.8f);
    sum += s;
  }
  EXPECT_NEAR(sum / static_cast<double>(a.size()), 0.0, 0.05);
  // A peak near 0.8 shows that the noise fills the amplitude asked for, not just that it stays
  // below it.
  EXPECT_GT(*std::max_element(a.begin(), a.end()), 0.7f);
}

TEST(Synth, MixAddsAtAnOffsetGrowsToFitAndClips) {
  const Synth::Buffer a{0.5f, 0.5f, 0.5f};
  const Synth::Buffer b{0.4f, 0.8f};
  // The 0.5 is a gain on b and the 2 an offset in samples: 0.5 + 0.4 * 0.5 = 0.7, then 0.8 * 0.5 =
  // 0.4 past the end of a.
  EXPECT_EQ(Synth::Mix(a, b, 0.5f, 2), (Synth::Buffer{0.5f, 0.5f, 0.7f, 0.4f}));
  // Without gain or offset, 0.5 + 0.8 = 1.3 is clipped to 1.
  EXPECT_EQ(Synth::Mix(a, b), (Synth::Buffer{0.9f, 1.0f, 0.5f}));
  EXPECT_EQ(Synth::Concat(a, b).size(), 5u);
}

TEST(AudioClip, LengthComesFromFramesAndRateAndBadInputIsMadeSafe) {
  // 8820 values in two channels are 4410 frames, and 4410 / 22050 is 0.2 s.
  auto stereo = AudioClip::Create("Stereo", std::vector<float>(8820, 0.0f), 2, 22050);
  EXPECT_EQ(stereo->samples(), 4410);
  EXPECT_FLOAT_EQ(stereo->length(), 0.2f);
  EXPECT_NE(stereo->id(), AudioClip::Create("Other", {})->id());

  Log::SetEcho(false);
  auto odd = AudioClip::Create("Odd", std::vector<float>(5, 0.0f), 2, 0);
  auto many = AudioClip::Create("Many", std::vector<float>(6, 0.0f), 6, 8000);
  Log::SetEcho(true);
  // Five values in two channels hold two whole frames; the odd value is not counted, and the zero
  // rate becomes 44100.
  EXPECT_EQ(odd->samples(), 2);
  EXPECT_EQ(odd->frequency(), 44100);
  // Six channels fall back to one, so each of the six values counts as a frame.
  EXPECT_EQ(many->channels(), 1);
  EXPECT_EQ(many->samples(), 6);
}
