// The seedable random source: the same seed gives the same numbers, and ranges hold.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Mixes the three kinds of draw, so two sources agree only if each kind uses up the sequence in
// the same way. Whole numbers below 1000 fit a float exactly, so comparing is lossless.
std::vector<float> Draw(RandomSource& r) {
  std::vector<float> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(r.Value());
    out.push_back(r.Range(-3.0f, 7.0f));
    out.push_back(static_cast<float>(r.Range(0, 1000)));
  }
  return out;
}

}  // namespace

TEST(Random, TheSameSeedGivesTheSameNumbers) {
  RandomSource a(12345);
  RandomSource b(12345);
  RandomSource c(12346);
  const auto first = Draw(a);
  EXPECT_EQ(first, Draw(b));
  EXPECT_NE(first, Draw(c));
  a.Seed(12345);  // re-seeding starts the sequence again
  EXPECT_EQ(Draw(a), first);

  Engine e;
  Random::InitState(12345);
  EXPECT_EQ(Draw(Random::source()), first);
  Random::InitState(12345);
  // The first entry of a Draw comes from Value, so a single value after re-seeding must equal it.
  EXPECT_EQ(Random::value(), first[0]);
}

TEST(Random, RangesStayInsideTheirBounds) {
  // A fixed seed makes the statistical checks below come out the same on each run.
  RandomSource r(7);
  struct IntCase {
    int min;
    int max;  // exclusive
  };
  for (const IntCase& c : {IntCase{0, 3}, IntCase{-5, -2}, IntCase{-1, 1}, IntCase{10, 11}}) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);  // every value comes up
  }
  EXPECT_EQ(r.Range(5, 5), 5);  // an empty range gives its minimum
  EXPECT_EQ(r.Range(5, 3), 5);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range, 2^32 - 1, does not fit an int.
    const int wide = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
  }

  // Both start at the wrong end, so the first draw replaces them.
  float lo = 1.0f;
  float hi = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float f = r.Range(-2.5f, 2.5f);
    ASSERT_GE(f, -2.5f);
    // Unlike the integer ranges, float ranges may return their maximum.
    ASSERT_LE(f, 2.5f);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}
