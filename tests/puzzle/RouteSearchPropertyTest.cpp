// The game's route search against the step-by-step reference on many seeded random boards: the
// same route must come out for every input, ties and odd cases included.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "ReferencePathfinding.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "puzzle/CellMatrix.h"
#include "puzzle/PathCalculater.h"

namespace {

using Route = std::vector<Cell>;
namespace Ref = ReferencePathFind;

// Binary: what the board holds (0 and 1). Penalties: dearer cells. Negatives: cells that pay
// back, the only costs under which ties between different estimates reach the route. Extremes:
// values whose costs saturate.
enum class Fills { Binary, Penalties, Negatives, Extremes };

struct Board {
  CellMatrix fill;
  Cell start, end;
  std::vector<Cell> necessary;
};

class BoardMaker {
 public:
  explicit BoardMaker(std::uint64_t seed) : rng_(seed) {}

  Cell AnyCell(const CellMatrix& m) { return {rng_.Range(0, m.Width()), rng_.Range(0, m.Height())}; }
  int Range(int lo, int hiExclusive) { return rng_.Range(lo, hiExclusive); }
  bool Chance(float p) { return rng_.Value() < p; }

  // Boards up to maxSide x maxSide; a quarter fully covered, where ties are the rule.
  CellMatrix Fill(int maxSide, Fills kind) {
    CellMatrix m(rng_.Range(1, maxSide + 1), rng_.Range(1, maxSide + 1), 0);
    static constexpr float densities[] = {0.55f, 0.75f, 0.9f, 1.0f};
    const float density = densities[rng_.Range(0, 4)];
    for (int x = 0; x < m.Width(); ++x) {
      for (int y = 0; y < m.Height(); ++y) {
        if (rng_.Value() >= density) continue;
        m(x, y) = Covered(kind);
      }
    }
    return m;
  }

  Board Make(int maxSide, Fills kind, int necessaryCount) {
    Board b{Fill(maxSide, kind), {}, {}, {}};
    b.start = AnyCell(b.fill);
    b.end = AnyCell(b.fill);
    for (int i = 0; i < necessaryCount; ++i) b.necessary.push_back(AnyCell(b.fill));
    return b;
  }

 private:
  std::int32_t Covered(Fills kind) {
    switch (kind) {
      case Fills::Binary:
        return 1;
      case Fills::Penalties:
        return rng_.Range(1, 4);
      case Fills::Negatives: {
        static constexpr std::int32_t values[] = {1, 1, 2, -1, -2};
        return values[rng_.Range(0, 5)];
      }
      case Fills::Extremes: {
        static constexpr std::int32_t values[] = {1, 2, -1, -7, 100000, 250000000,
                                                  std::numeric_limits<std::int32_t>::max(),
                                                  std::numeric_limits<std::int32_t>::min()};
        return values[rng_.Range(0, 8)];
      }
    }
    return 1;
  }

  engine::RandomSource rng_;
};

std::string Describe(const Board& b) {
  std::ostringstream out;
  out << "board " << b.fill.Width() << " x " << b.fill.Height() << ", start " << b.start
      << ", end " << b.end << ", necessary";
  for (Cell c : b.necessary) out << ' ' << c;
  out << "\nfill (row y = 0 first):\n";
  for (int y = 0; y < b.fill.Height(); ++y) {
    for (int x = 0; x < b.fill.Width(); ++x) out << b.fill(x, y) << ' ';
    out << '\n';
  }
  return out.str();
}

// Compares both calculators on one board; returns the game's route.
Route ExpectSameShortestPath(const Board& b) {
  std::vector<Cell> refNecessary = b.necessary;
  const Route expected = Ref::PathCalculater::ShortestPath(b.start, b.end, b.fill, refNecessary);
  const Route got = PathCalculater::ShortestPath(b.start, b.end, b.fill, b.necessary);
  EXPECT_EQ(got, expected) << Describe(b);
  EXPECT_EQ(refNecessary, b.necessary) << "the reference lost the order of the necessary cells";
  return got;
}

}  // namespace

TEST(RouteSearchProperty, AvailablePathMatchesTheReference) {
  BoardMaker maker(20261223);
  int found = 0;
  for (Fills kind : {Fills::Binary, Fills::Penalties, Fills::Negatives, Fills::Extremes}) {
    for (int round = 0; round < 400; ++round) {
      Board b = maker.Make(10, kind, 0);
      // Now and then an uncovered start, an uncovered target or a search to the start itself.
      const int twist = maker.Range(0, 8);
      if (twist == 0) b.fill[b.start] = 0;
      if (twist == 1) b.fill[b.end] = 0;
      if (twist == 2) b.end = b.start;
      const Route expected = Ref::PathCalculater::AvailablePath(b.start, b.end, b.fill);
      EXPECT_EQ(PathCalculater::AvailablePath(b.start, b.end, b.fill), expected) << Describe(b);
      if (!expected.empty()) ++found;
      if (twist == 1 || twist == 2) {
        EXPECT_TRUE(expected.empty()) << Describe(b);
      }
    }
  }
  EXPECT_GT(found, 400) << "the boards should mostly hold a route";
}

TEST(RouteSearchProperty, ShortestPathMatchesTheReference) {
  BoardMaker maker(7);
  int found = 0;
  for (Fills kind : {Fills::Binary, Fills::Penalties, Fills::Negatives, Fills::Extremes}) {
    for (int round = 0; round < 150; ++round) {
      Board b = maker.Make(7, kind, maker.Range(1, 5));
      // Necessary cells mostly on covered cells, so that many boards have a full route.
      for (Cell& c : b.necessary) {
        for (int tries = 0; tries < 20 && b.fill[c] == 0; ++tries) c = maker.AnyCell(b.fill);
      }
      if (maker.Chance(0.5f)) b.fill[b.start] = maker.Chance(0.2f) ? 0 : 1;
      if (maker.Chance(0.5f)) b.fill[b.end] = 1;
      if (!ExpectSameShortestPath(b).empty()) ++found;
    }
  }
  EXPECT_GT(found, 60) << "the boards should often hold a full route";
}

TEST(RouteSearchProperty, ShortestPathMatchesTheReferenceInOddCases) {
  BoardMaker maker(99);
  for (int round = 0; round < 140; ++round) {
    Board b = maker.Make(6, Fills::Binary, maker.Range(1, 4));
    b.fill = CellMatrix(b.fill.Width(), b.fill.Height(), 1);
    b.fill(maker.Range(0, b.fill.Width()), maker.Range(0, b.fill.Height())) = 0;
    std::vector<Cell>& n = b.necessary;
    switch (round % 7) {
      case 0: b.fill[n[0]] = 0; break;                                    // cut-off necessary cell
      case 1: n.push_back(n[0]); break;                                   // a necessary cell twice
      case 2: n.push_back(b.start); break;                                // the start as necessary
      case 3: n.push_back(b.end); break;                                  // the end as necessary
      case 4: b.fill[b.start] = 0; break;                                 // uncovered start
      case 5: b.fill[b.end] = 0; break;                                   // unreachable end
      case 6:  // a sparser board whose every step saturates the cost: the search goes greedy
        b.fill = maker.Fill(8, Fills::Binary);
        for (int x = 0; x < b.fill.Width(); ++x) {
          for (int y = 0; y < b.fill.Height(); ++y) b.fill(x, y) *= 30000000;
        }
        b.start = maker.AnyCell(b.fill);
        b.end = maker.AnyCell(b.fill);
        for (Cell& c : n) {
          c = maker.AnyCell(b.fill);
          for (int tries = 0; tries < 20 && b.fill[c] == 0; ++tries) c = maker.AnyCell(b.fill);
        }
        break;
    }
    const Route got = ExpectSameShortestPath(b);
    if (round % 7 == 0 && b.necessary[0] != b.start) {
      EXPECT_TRUE(got.empty()) << Describe(b);
    }
  }
}

TEST(RouteSearchProperty, ShortestPathMatchesTheReferenceWithSixNecessaryCells) {
  // Covered boards with one hole and six distinct necessary cells: all 720 orders hold a route.
  // Odd rounds mix fill 1 and 2, where every leg is searched rather than counted.
  BoardMaker maker(6);
  for (int round = 0; round < 4; ++round) {
    Board b{CellMatrix(5 + round, 8 - round, 1), {}, {}, {}};
    if (round % 2) {
      for (int x = 0; x < b.fill.Width(); ++x) {
        for (int y = 0; y < b.fill.Height(); ++y) b.fill(x, y) = maker.Range(1, 3);
      }
    }
    b.start = {maker.Range(0, b.fill.Width()), 0};
    const Cell hole{maker.Range(0, b.fill.Width()), maker.Range(1, b.fill.Height())};
    b.fill[hole] = 0;
    std::vector<Cell> taken{b.start, hole};
    auto freeCell = [&] {
      Cell c = maker.AnyCell(b.fill);
      while (std::find(taken.begin(), taken.end(), c) != taken.end()) c = maker.AnyCell(b.fill);
      taken.push_back(c);
      return c;
    };
    b.end = freeCell();
    for (int i = 0; i < 6; ++i) b.necessary.push_back(freeCell());
    EXPECT_FALSE(ExpectSameShortestPath(b).empty()) << Describe(b);
  }
}

TEST(RouteSearchProperty, FindOnePathMatchesTheReferenceAndConsumesTheQueue) {
  BoardMaker maker(31);
  for (int round = 0; round < 200; ++round) {
    Board b = maker.Make(8, round % 3 ? Fills::Binary : Fills::Penalties, maker.Range(0, 4));
    std::deque<Cell> refQueue(b.necessary.begin(), b.necessary.end());
    std::deque<Cell> queue = refQueue;
    const Route expected = Ref::PathCalculater::findOnePath(b.start, b.end, b.fill, refQueue);
    EXPECT_EQ(PathCalculater::findOnePath(b.start, b.end, b.fill, queue), expected) << Describe(b);
    EXPECT_EQ(queue, refQueue) << "taken as far as the first unreachable cell";
  }
}
