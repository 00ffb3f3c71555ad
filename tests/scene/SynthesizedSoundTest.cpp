// The synthesized sounds, rendered offline: no clipping, nothing silent, music under the cues,
// pieces of whole bars that last two minutes, vary every section and join without a click,
// worlds with tunes of their own, and cues that sound like what they stand for (pitch and
// timing read back from the samples).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/audio/GameCues.h"
#include "content/audio/WorldMusic.h"
#include "scene/SoundManager.h"
#include "services/Config.h"

namespace {

using Clip = std::shared_ptr<engine::AudioClip>;

struct Named {
  const char* name;
  Clip clip;
};

std::vector<Named> Music() {
  const content::WorldMusicClips& m = content::WorldMusic();
  return {{"water", m.water}, {"forest", m.forest}, {"lava", m.lava},
          {"underworld", m.underworld}, {"swamp", m.swamp}};
}

std::vector<Named> Cues() {
  const content::GameCueClips& c = content::GameCues();
  return {{"levelStart", c.levelStart}, {"blockDrag", c.blockDrag}, {"blockDrop", c.blockDrop},
          {"neccessaryGet", c.neccessaryGet}, {"run", c.run}};
}

float Peak(const engine::AudioClip& clip) {
  float peak = 0.0f;
  for (float s : clip.data()) peak = std::max(peak, std::abs(s));
  return peak;
}

// Strength of one frequency in a stretch of the clip (Goertzel), per sample.
float Strength(const engine::AudioClip& clip, float from, float seconds, float hz) {
  const auto& d = clip.data();
  const auto rate = static_cast<float>(clip.frequency());
  const std::size_t begin = std::min(d.size(), static_cast<std::size_t>(from * rate));
  const std::size_t end = std::min(d.size(), begin + static_cast<std::size_t>(seconds * rate));
  const double w = 2.0 * std::numbers::pi * hz / rate;
  const double k = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (std::size_t i = begin; i < end; ++i) {
    const double s0 = d[i] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
  return end > begin ? static_cast<float>(std::sqrt(std::max(power, 0.0)) / (end - begin)) : 0.0f;
}

// The strongest of the frequencies from `low` to `high` (in `step` Hz) in a stretch.
float Pitch(const engine::AudioClip& clip, float from, float seconds, float low, float high,
            float step) {
  float best = low, strongest = -1.0f;
  for (float hz = low; hz <= high; hz += step) {
    const float s = Strength(clip, from, seconds, hz);
    if (s > strongest) {
      strongest = s;
      best = hz;
    }
  }
  return best;
}

// When a frequency first reaches half its greatest strength, in 10 ms steps.
float Onset(const engine::AudioClip& clip, float hz) {
  std::vector<float> strength;
  for (float t = 0.0f; t + 0.02f < clip.length(); t += 0.01f) {
    strength.push_back(Strength(clip, t, 0.02f, hz));
  }
  const float most = *std::max_element(strength.begin(), strength.end());
  for (std::size_t i = 0; i < strength.size(); ++i) {
    if (strength[i] >= 0.5f * most) return 0.01f * static_cast<float>(i);
  }
  return -1.0f;
}

float Midi(int note) { return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f); }

TEST(SynthesizedSound, NothingClipsAndTheMusicSitsUnderTheCues) {
  float quietestCue = 1.0f;
  for (const Named& c : Cues()) {
    ASSERT_TRUE(c.clip) << c.name;
    EXPECT_EQ(c.clip->name(), c.name);
    const float peak = Peak(*c.clip);
    EXPECT_LT(peak, 1.0f) << c.name;
    EXPECT_GT(peak, 0.3f) << c.name << " is audible";
    quietestCue = std::min(quietestCue, peak);
  }
  for (const Named& m : Music()) {
    ASSERT_TRUE(m.clip) << m.name;
    const float peak = Peak(*m.clip);
    EXPECT_LT(peak, quietestCue) << m.name;
    EXPECT_GT(peak, 0.1f) << m.name << " is audible";
    for (float s : m.clip->data()) ASSERT_TRUE(std::isfinite(s)) << m.name;
  }
}

TEST(SynthesizedSound, EachWorldsPieceLastsWholeBarsForTwoMinutesAndJoinsWithoutAClick) {
  struct Case {
    Named loop;
    float bar;         // s of a bar of four beats at the world's tempo; the run's cycle
    float atLeast;     // s the piece lasts before it comes round again
  };
  const auto music = Music();
  const Case cases[] = {
      {music[0], 4 * 60.0f / 90.0f, 120.0f},  {music[1], 4 * 60.0f / 110.0f, 120.0f},
      {music[2], 4 * 60.0f / 120.0f, 120.0f}, {music[3], 4 * 60.0f / 80.0f, 120.0f},
      {music[4], 4 * 60.0f / 95.0f, 120.0f},  {Cues()[4], 0.6f, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop.name);
    const engine::AudioClip& clip = *c.loop.clip;
    const float bars = clip.length() / c.bar;
    EXPECT_NEAR(bars, std::round(bars), 2.0f / (c.bar * static_cast<float>(clip.frequency())))
        << "whole bars";
    EXPECT_GE(clip.length(), c.atLeast);
    const auto& d = clip.data();
    ASSERT_GT(d.size(), 2u);
    // Across the seam the wave moves no more than a smooth step does.
    EXPECT_LT(std::abs(d.back() - d.front()), 0.03f);
  }
}

// The loudness of a stretch of a clip.
float Rms(const engine::AudioClip& clip, std::size_t begin, std::size_t count) {
  const auto& d = clip.data();
  double sum = 0.0;
  const std::size_t end = std::min(d.size(), begin + count);
  for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(d[i]) * d[i];
  return end > begin ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)))
                     : 0.0f;
}

// How alike two stretches are: 1 the same sound, 0 nothing in common.
float Alike(const std::vector<float>& a, std::size_t at, const std::vector<float>& b,
            std::size_t bt, std::size_t count) {
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t i = 0; i < count && at + i < a.size() && bt + i < b.size(); ++i) {
    ab += static_cast<double>(a[at + i]) * b[bt + i];
    aa += static_cast<double>(a[at + i]) * a[at + i];
    bb += static_cast<double>(b[bt + i]) * b[bt + i];
  }
  return aa > 0.0 && bb > 0.0 ? static_cast<float>(ab / std::sqrt(aa * bb)) : 0.0f;
}

TEST(SynthesizedSound, NoSectionOfAPieceComesBackTheSameAndNoSecondIsSilent) {
  const float bpm[] = {90.0f, 110.0f, 120.0f, 80.0f, 95.0f};
  const auto music = Music();
  for (std::size_t w = 0; w < music.size(); ++w) {
    SCOPED_TRACE(music[w].name);
    const engine::AudioClip& clip = *music[w].clip;
    const auto rate = static_cast<std::size_t>(clip.frequency());
    for (std::size_t second = 0; second + 1 < static_cast<std::size_t>(clip.length()); ++second) {
      ASSERT_GT(Rms(clip, second * rate, rate), 0.004f) << "second " << second << " is silent";
    }
    // Four-bar sections: none sounds again as it did within the piece.
    const auto phrase = static_cast<std::size_t>(16.0f * 60.0f / bpm[w] * static_cast<float>(rate));
    const std::size_t sections = clip.data().size() / phrase;
    ASSERT_GE(sections, 8u);
    float mostAlike = 0.0f;
    for (std::size_t i = 0; i < sections; ++i) {
      for (std::size_t j = i + 1; j < sections; ++j) {
        mostAlike = std::max(mostAlike,
                             Alike(clip.data(), i * phrase, clip.data(), j * phrase, phrase));
      }
    }
    EXPECT_LT(mostAlike, 0.995f) << "two sections are the same sound";
  }
  // The worlds' tunes are not one another's: their openings have little in common.
  for (std::size_t a = 0; a < music.size(); ++a) {
    for (std::size_t b = a + 1; b < music.size(); ++b) {
      const std::size_t n = static_cast<std::size_t>(music[a].clip->frequency()) * 6;
      EXPECT_LT(std::abs(Alike(music[a].clip->data(), 0, music[b].clip->data(), 0, n)), 0.3f)
          << music[a].name << " and " << music[b].name;
    }
  }
}

TEST(SynthesizedSound, EveryFurtherCueOfEveryWorldIsHeardUnclippedAndAsLongAsItsSteps) {
  using Cue = SoundManager::Cue;
  struct Case {
    Cue cue;
    const char* name;
    int count;
    float shortest, longest;  // s
  };
  const float glow = Config::glowAllDelay, step = Config::playerMovementSpeed;
  const Case cases[] = {
      {Cue::UiTap, "uiTap", 0, 0.03f, 0.07f},
      {Cue::DropRefused, "dropRefused", 0, 0.15f, 0.4f},
      {Cue::FlyHome, "flyHome", 0, 0.3f, 0.6f},
      {Cue::GlowWave, "glowWave", 1, 0.2f, 0.5f},
      {Cue::GlowWave, "glowWave", 12, 11 * glow + 0.2f, 11 * glow + 0.5f},
      {Cue::GlowWave, "glowWave", 48, 47 * glow + 0.2f, 47 * glow + 0.5f},
      {Cue::StairClimb, "stairClimb", 4, 3 * step + 0.3f, 3 * step + 0.5f},
      {Cue::PopupOpen, "popupOpen", 0, 0.2f, 0.6f},
      {Cue::WorldUnlocked, "worldUnlocked", 0, 0.9f, 1.6f},
      {Cue::Purchase, "purchase", 0, 0.3f, 0.7f},
      {Cue::RewardCollected, "rewardCollected", 0, 0.3f, 0.8f},
  };
  float musicPeak = 0.0f;
  for (const Named& m : Music()) musicPeak = std::max(musicPeak, Peak(*m.clip));
  for (int world = 1; world <= 6; ++world) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.count) + " in world " +
                   std::to_string(world));
      const Clip clip = content::GameCue(c.cue, world, c.count);
      ASSERT_TRUE(clip);
      EXPECT_EQ(clip->name(), c.name);
      EXPECT_EQ(content::GameCue(c.cue, world, c.count), clip) << "made once";
      const float peak = Peak(*clip);
      EXPECT_LT(peak, 0.9f) << "clear of clipping, also over music and another cue";
      EXPECT_GT(peak, musicPeak) << "above the music";
      for (float s : clip->data()) ASSERT_TRUE(std::isfinite(s));
      EXPECT_GE(clip->length(), c.shortest);
      EXPECT_LE(clip->length(), c.longest);
    }
  }
  // Tonal cues follow the world's key: Water's and Lava's popups are not the same notes.
  EXPECT_NE(content::GameCue(Cue::PopupOpen, 1, 0), content::GameCue(Cue::PopupOpen, 3, 0));
  const Clip water = content::GameCue(Cue::PopupOpen, 1, 0);
  EXPECT_GT(Strength(*water, 0.12f, 0.08f, Midi(72)), Strength(*water, 0.12f, 0.08f, Midi(74)));
  const Clip lava = content::GameCue(Cue::PopupOpen, 3, 0);
  EXPECT_GT(Strength(*lava, 0.12f, 0.08f, Midi(74)), Strength(*lava, 0.12f, 0.08f, Midi(72)));
  // The glow wave rises and the refused drop falls; the tap ticks near 1.2 kHz; the coins are
  // B5 then E6.
  const Clip wave = content::GameCue(Cue::GlowWave, 1, 12);
  EXPECT_LT(Onset(*wave, Midi(72)), Onset(*wave, Midi(84)));
  const Clip refused = content::GameCue(Cue::DropRefused, 1, 0);
  // (read on the third harmonic, where the half step is wide enough to tell in 80 ms)
  const float high = 3.0f * Midi(49), low = 3.0f * Midi(48);
  EXPECT_GT(Strength(*refused, 0.0f, 0.08f, high), Strength(*refused, 0.0f, 0.08f, low));
  EXPECT_GT(Strength(*refused, 0.1f, 0.08f, low), Strength(*refused, 0.1f, 0.08f, high));
  EXPECT_NEAR(Pitch(*content::GameCue(Cue::UiTap, 1, 0), 0.0f, 0.03f, 800, 1600, 20), 1200, 40);
  const Clip coins = content::GameCue(Cue::Purchase, 1, 0);
  EXPECT_LT(Onset(*coins, Midi(83)), Onset(*coins, Midi(88)));
}

TEST(SynthesizedSound, TheCuesRiseFallAndChimeAsTheirGesturesAsk) {
  const content::GameCueClips& cues = content::GameCues();

  // Level start: C5, E5 and G5 come in one after the other, rising.
  const float c5 = Onset(*cues.levelStart, Midi(72));
  const float e5 = Onset(*cues.levelStart, Midi(76));
  const float g5 = Onset(*cues.levelStart, Midi(79));
  EXPECT_LT(c5, e5);
  EXPECT_LT(e5, g5);
  EXPECT_LT(cues.levelStart->length(), 1.0f);

  // The lift glides up from about 300 Hz to about 600, the drop down from 180 to 90.
  const engine::AudioClip& lift = *cues.blockDrag;
  EXPECT_LT(Pitch(lift, 0.0f, 0.03f, 250, 700, 10), 420);
  EXPECT_GT(Pitch(lift, lift.length() - 0.03f, 0.03f, 250, 700, 10), 480);
  const engine::AudioClip& drop = *cues.blockDrop;
  EXPECT_GT(Pitch(drop, 0.0f, 0.05f, 60, 220, 5), 140);
  EXPECT_LT(Pitch(drop, 0.15f, 0.05f, 60, 220, 5), 120);
  // ... with a click: the sharpest edges of the whole cue lie in its first milliseconds.
  const auto& d = drop.data();
  const auto edge = [&](std::size_t from, std::size_t to) {
    float most = 0.0f;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, d.size()); ++i) {
      most = std::max(most, std::abs(d[i] - d[i - 1]));
    }
    return most;
  };
  const auto ms = static_cast<std::size_t>(drop.frequency() / 1000);
  EXPECT_GT(edge(0, 6 * ms), 3.0f * edge(10 * ms, d.size()));

  // The collect: B5, then E6, which rings on at the end.
  const engine::AudioClip& chime = *cues.neccessaryGet;
  EXPECT_LT(Onset(chime, Midi(83)), Onset(chime, Midi(88)));
  const float tail = chime.length() - 0.1f;
  EXPECT_GT(Strength(chime, tail, 0.05f, Midi(88)), Strength(chime, tail, 0.05f, Midi(83)));

  // Running: two taps half a cycle apart, quiet between them.
  const engine::AudioClip& run = *cues.run;
  const auto loudness = [&](float t) { return Strength(run, t, 0.02f, 120.0f); };
  const float tap = std::max(loudness(0.0f), loudness(0.3f));
  EXPECT_GT(loudness(0.0f), 0.5f * tap);
  EXPECT_GT(loudness(0.3f), 0.5f * tap);
  EXPECT_LT(loudness(0.15f), 0.05f * tap);
  EXPECT_LT(loudness(0.45f), 0.05f * tap);
}

TEST(SynthesizedSound, ClipsAreMadeOncePerProcessAndShared) {
  const Clip water = content::WorldMusic().water;
  const Clip drop = content::GameCues().blockDrop;
  EXPECT_EQ(content::WorldMusic().water, water);
  EXPECT_EQ(content::GameCues().blockDrop, drop);
}

}  // namespace
