// The level generator: what it makes keeps the built-in levels' rules and solves with every
// piece needed, a seed always gives the same bytes, the records rise in the solver's work,
// and remote ids never meet the built-in ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "levels/LevelCheck.h"
#include "levels/RemoteLevelCollection.h"
#include "services/Config.h"
#include "tools/levelgen/LevelDifficulty.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelPack.h"

namespace {

// A set of options the generator accepts, which the tests then change where their case needs it.
// The refusal test depends on that: if this set were itself at fault, its cases would pass
// whatever they changed.
LevelGenerator::Options Small(int world, std::uint64_t seed, int count) {
  LevelGenerator::Options o;
  o.world = world;
  o.seed = seed;
  o.count = count;
  o.minSize = {4, 4};
  o.maxSize = {8, 8};
  o.minPieces = 2;
  o.maxPieces = 4;
  o.minNecessary = 0;
  o.maxNecessary = 3;
  o.jobs = 2;
  return o;
}

// Ranks 1..n, ties sharing the mean of their ranks.
std::vector<double> Ranks(const std::vector<double>& values) {
  // Holds indices into values, sorted by the value they point at, so that a rank can be written
  // back to the place its value came from.
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  // The sort may leave equal values in either order. That does no harm, since a run of equals gets
  // one shared rank below.
  std::sort(order.begin(), order.end(), [&](auto a, auto b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  // There is no step in the loop header: i jumps past the whole run of equal values at the end of
  // the body.
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i;
    while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
    // The run covers sorted places i to j, counted from 0, so its mean rank is (i + j) / 2 + 1.
    // For {5, 3, 5} the 3 gets rank 1 and both fives, at places 1 and 2, get (1 + 2) / 2 + 1 =
    // 2.5.
    for (std::size_t k = i; k <= j; ++k) ranks[order[k]] = (static_cast<double>(i + j) / 2.0) + 1.0;
    i = j + 1;
  }
  return ranks;
}

// Correlation of the ranks of two equally long lists: 1 when both rise together, -1 when one falls
// as the other rises. Only the order of the values counts, not their size. A list of equal values
// has no spread, so the division gives NaN and a greater-than check on it fails.
double Spearman(const std::vector<double>& a, const std::vector<double>& b) {
  const std::vector<double> ra = Ranks(a), rb = Ranks(b);
  const double n = static_cast<double>(a.size());
  // Holds with ties too, because sharing the mean rank leaves the sum of the ranks unchanged.
  const double mean = (n + 1.0) / 2.0;
  double cov = 0, va = 0, vb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    cov += (ra[i] - mean) * (rb[i] - mean);
    va += (ra[i] - mean) * (ra[i] - mean);
    vb += (rb[i] - mean) * (rb[i] - mean);
  }
  return cov / std::sqrt(va * vb);
}

// Each record is judged as the game would get it: the levels are written as text, read back by
// RemoteLevelCollection and converted, and the rules are checked on that result rather than on
// what the generator held in memory.
TEST(LevelGenerator, EveryRecordKeepsTheBuiltInRulesAndSolvesWithEveryPieceNeeded) {
  struct Case {
    int world;
    std::uint64_t seed;
    int count;
    Cell minSize, maxSize;
    int maxNecessary;
  };
  const Case cases[] = {
      {1, 1, 12, {4, 4}, {8, 8}, 3},
      {2, 77, 10, {6, 6}, {10, 10}, 6},
      {6, 12345, 8, {1, 2}, {3, 10}, 1},  // narrow boards, a world with no built-in levels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.world) + " seed " + std::to_string(c.seed));
    LevelGenerator::Options o = Small(c.world, c.seed, c.count);
    o.minSize = c.minSize, o.maxSize = c.maxSize, o.maxNecessary = c.maxNecessary;
    o.minPieces = 1;
    std::string fault;
    const auto levels = LevelGenerator::Generate(o, fault);
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(c.count)) << fault;
    const std::string text = LevelGenerator::Text(c.world, levels);
    EXPECT_EQ(LevelPack::Check(text), "");
    RemoteLevelCollection read;
    ASSERT_TRUE(RemoteLevelCollection::Read(text, read, fault)) << fault;
    // Worlds count from 1 and the slots from 0. The assertion has to come before the loop, which
    // dereferences the slot.
    ASSERT_TRUE(read.worlds[static_cast<std::size_t>(c.world - 1)]);
    std::set<std::int32_t> ids;
    int index = LevelGenerator::FirstNewLevel(c.world);
    for (const RemoteLevel& r : *read.worlds[static_cast<std::size_t>(c.world - 1)]) {
      SCOPED_TRACE(r.ToText());
      EXPECT_EQ(r.Fault(), "");
      // The asked range is cut to the built-in one, 1 to 10 wide and 2 to 10 tall. The third case
      // therefore allows widths 1 to 3 and heights 2 to 10.
      EXPECT_GE(r.width(), std::max(1, c.minSize.x));
      EXPECT_LE(r.width(), std::min(10, c.maxSize.x));
      EXPECT_GE(r.height(), std::max(2, c.minSize.y));
      EXPECT_LE(r.height(), std::min(10, c.maxSize.y));
      const Level level = r.ConvertLevel();
      LevelCheck check(level);
      EXPECT_GE(level.blockGroups.size(), 1u);
      EXPECT_LE(level.blockGroups.size(), 5u);
      EXPECT_EQ(level.paths.size(), level.blockGroups.size());
      EXPECT_LE(check.necessaryPoints().size(), static_cast<std::size_t>(c.maxNecessary));
      EXPECT_EQ(r.startPoint().y, 0);
      EXPECT_TRUE(check.SolvedAtAnchors());
      EXPECT_TRUE(check.EveryPieceNeeded());
      for (const auto& [key, piece] : level.blockGroups) EXPECT_GE(piece(0, 0), 1) << "anchor solid";
      EXPECT_EQ(LevelGenerator::BuiltInIds().count(r.remoteID()), 0u);
      // insert reports false for an id already in the set, so a repeat within the world fails
      // here.
      EXPECT_TRUE(ids.insert(r.remoteID()).second);
      // Ids follow the position in the world, counting on from the first level after the built-in
      // ones, so the records must be visited in the order they were written.
      EXPECT_EQ(r.remoteID(), LevelGenerator::RemoteIdFor(c.world, index++));
    }
  }
}

TEST(LevelGenerator, TheSameSeedGivesTheSameBytesOnAnyNumberOfThreads) {
  std::string fault;
  auto text = [&](std::uint64_t seed, int jobs) {
    LevelGenerator::Options o = Small(1, seed, 9);
    o.jobs = jobs;
    return LevelGenerator::Text(1, LevelGenerator::Generate(o, fault));
  };
  // The reference is made on one thread. Three threads must not let their timing show in the
  // result, and a second run on one thread must not depend on anything the earlier runs left
  // behind.
  const std::string one = text(5, 1);
  EXPECT_EQ(text(5, 3), one);
  EXPECT_EQ(text(5, 1), one);
  // This also keeps the equalities above from passing on failed runs, since two empty results
  // would give equal texts.
  EXPECT_NE(text(6, 1), one) << "another seed, other levels";
}

TEST(LevelGenerator, DifficultyRisesThroughAPackAsTheSolverWorksHarder) {
  std::string fault;
  LevelGenerator::Options o = Small(2, 3, 24);
  o.maxSize = {9, 9};
  o.maxPieces = 5;
  o.maxNecessary = 4;
  const auto levels = LevelGenerator::Generate(o, fault);
  ASSERT_EQ(levels.size(), 24u) << fault;
  std::vector<double> position, branches, score;
  for (std::size_t p = 0; p < levels.size(); ++p) {
    // Measured again from the record as written: the order must hold for what ships.
    const Level level = levels[p].record.ConvertLevel();
    // Counted within the same cap and budgets that LevelDifficulty names.
    const LevelCheck::Work work = LevelCheck(level).CountWork(
        LevelDifficulty::cap, LevelDifficulty::searchBudget, LevelDifficulty::workBudget);
    const LevelDifficulty again = LevelDifficulty::Measure(level);
    EXPECT_EQ(again.branches, levels[p].difficulty.branches);
    EXPECT_EQ(again.score, levels[p].difficulty.score);
    position.push_back(static_cast<double>(p));
    branches.push_back(static_cast<double>(work.branches));
    score.push_back(again.score);
  }
  // Positions have no ties but scores may, and a tie alone brings the value slightly under 1. The
  // bound also lets a small slip through: one swapped pair of neighbours among 24 gives 1 - 6 * 2
  // / (24 * 575), about 0.9991.
  EXPECT_GT(Spearman(position, score), 0.99) << "records come out in rising difficulty";
  EXPECT_GT(Spearman(position, branches), 0.6) << "and the solver's search grows with them";
}

// The single limits are crossed by one: worlds 0 and 7 around 1 to 6, width 11 over 10, height 1
// under 2, and 0 and 6 pieces around 1 to 5.
TEST(LevelGenerator, OptionsOutsideTheBuiltInRulesAreRefused) {
  struct Case {
    const char* what;
    void (*change)(LevelGenerator::Options&);
  };
  const Case cases[] = {
      {"world 0", [](LevelGenerator::Options& o) { o.world = 0; }},
      {"world 7", [](LevelGenerator::Options& o) { o.world = 7; }},
      {"no records", [](LevelGenerator::Options& o) { o.count = 0; }},
      {"11 wide", [](LevelGenerator::Options& o) { o.maxSize = {11, 5}; }},
      {"1 tall", [](LevelGenerator::Options& o) { o.minSize = {3, 1}; }},
      {"sizes reversed", [](LevelGenerator::Options& o) { o.minSize = {8, 8}, o.maxSize = {5, 5}; }},
      {"6 pieces", [](LevelGenerator::Options& o) { o.maxPieces = 6; }},
      {"no piece", [](LevelGenerator::Options& o) { o.minPieces = 0; }},
      {"7 necessary", [](LevelGenerator::Options& o) { o.maxNecessary = 7; }},
  };
  for (const Case& c : cases) {
    LevelGenerator::Options o = Small(1, 1, 3);
    c.change(o);
    std::string fault;
    EXPECT_FALSE(LevelGenerator::Fault(o).empty()) << c.what;
    // Three records are asked for, so an empty result can only mean that Generate refused.
    EXPECT_TRUE(LevelGenerator::Generate(o, fault).empty()) << c.what;
    EXPECT_FALSE(fault.empty()) << c.what;
  }
}

TEST(LevelGenerator, RecordsAreWrittenAsTheBuiltInTextWritesThem) {
  // Every built-in record read and written again gives its own bytes back.
  LevelPack::RecordTexts raw;
  std::string fault;
  ASSERT_TRUE(LevelPack::Split(Config::BuiltInLevelText(), raw, fault)) << fault;
  RemoteLevelCollection read;
  ASSERT_TRUE(RemoteLevelCollection::Read(Config::BuiltInLevelText(), read, fault)) << fault;
  int compared = 0;
  for (std::size_t w = 0; w < raw.size(); ++w) {
    // A world without records has no value in its slot.
    if (!raw[w]) continue;
    for (std::size_t p = 0; p < raw[w]->size(); ++p, ++compared) {
      EXPECT_EQ((*read.worlds[w])[p].ToText(), (*raw[w])[p]);
    }
  }
  // Shows that the loops really ran, since they would pass on no records at all. World 1 has 38
  // built-in records and world 2 has one.
  EXPECT_EQ(compared, 39);
}

}  // namespace
