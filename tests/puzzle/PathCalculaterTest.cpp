// The route calculator's rules on small boards: neighbour order and tie-breaks, what counts as
// no route, the order of necessary cells, and the game's known boards.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "ReferencePathfinding.h"
#include "engine/core/Log.h"
#include "puzzle/CellMatrix.h"
#include "puzzle/Grid.h"
#include "puzzle/PathCalculater.h"
#include "puzzle/Pathfinding.h"

namespace {

using Route = std::vector<Cell>;

CellMatrix Covered(int w, int h) { return CellMatrix(w, h, 1); }

// A board with fill 1 exactly at the given cells.
CellMatrix CoveredAt(int w, int h, const std::vector<Cell>& cells) {
  CellMatrix fill(w, h, 0);
  for (const Cell c : cells) fill[c] = 1;
  return fill;
}

// Collects log lines of one test and keeps standard error quiet.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetEcho(false);
    id_ = engine::Log::AddListener(
        [this](const std::string& text, const std::string&, engine::LogType) { lines.push_back(text); });
  }
  ~LogCapture() {
    engine::Log::RemoveListener(id_);
    engine::Log::SetEcho(true);
  }
  std::vector<std::string> lines;

 private:
  int id_ = 0;
};

}  // namespace

TEST(AvailablePath, KnownRoutesAndNoRoutes) {
  // Column 1 of the 1 x 3 strip is a gap; column 0 of the 3 x 1 strip is an uncovered start.
  const CellMatrix gap = CoveredAt(3, 1, {{0, 0}, {2, 0}});
  const CellMatrix bareStart = CoveredAt(3, 1, {{1, 0}, {2, 0}});
  struct Case {
    const char* name;
    CellMatrix fill;
    Cell from, to;
    Route expected;
  } cases[] = {
      {"3x3 corner to corner", Covered(3, 3), {0, 0}, {2, 2}, {{1, 0}, {1, 1}, {2, 1}, {2, 2}}},
      {"3x3 back", Covered(3, 3), {2, 2}, {0, 0}, {{1, 2}, {1, 1}, {0, 1}, {0, 0}}},
      {"4x4 along the edge", Covered(4, 4), {0, 0}, {3, 1}, {{1, 0}, {2, 0}, {3, 0}, {3, 1}}},
      {"4x4 staircase", Covered(4, 4), {0, 3}, {3, 0},
       {{1, 3}, {1, 2}, {2, 2}, {2, 1}, {3, 1}, {3, 0}}},
      {"to itself", Covered(3, 3), {1, 1}, {1, 1}, {}},
      {"to an uncovered cell", CoveredAt(2, 1, {{0, 0}}), {0, 0}, {1, 0}, {}},
      {"across a gap", gap, {0, 0}, {2, 0}, {}},
      {"from an uncovered start", bareStart, {0, 0}, {2, 0}, {{1, 0}, {2, 0}}},
      {"back onto an uncovered start", bareStart, {2, 0}, {0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PathCalculater::AvailablePath(c.from, c.to, c.fill), c.expected);
    EXPECT_EQ(ReferencePathFind::PathCalculater::AvailablePath(c.from, c.to, c.fill), c.expected);
  }
}

TEST(AvailablePath, CellOutsideTheBoardGivesNoRouteAndALogLine) {
  LogCapture log;
  const CellMatrix fill = Covered(3, 3);
  for (const auto& [from, to] : std::vector<std::pair<Cell, Cell>>{
           {{0, 0}, {3, 0}}, {{-1, 0}, {1, 1}}, {{0, 0}, {0, -5}}, {{0, 3}, {0, 0}}}) {
    EXPECT_TRUE(PathCalculater::AvailablePath(from, to, fill).empty()) << from << " " << to;
  }
  EXPECT_TRUE(PathCalculater::AvailablePath({0, 0}, {0, 0}, CellMatrix()).empty());
  EXPECT_EQ(log.lines.size(), 5u);
}

TEST(Grid, NeighboursComeRightLeftUpDownAndIgnoreWalkability) {
  CellMatrix fill(3, 3, 0);
  PathFind::Grid grid(fill);
  auto cells = [&](Cell c) {
    Route out;
    for (const PathFind::Node* n : grid.GetNeighbours(grid.NodeAt(c))) out.push_back({n->gridX, n->gridY});
    return out;
  };
  EXPECT_EQ(cells({1, 1}), (Route{{2, 1}, {0, 1}, {1, 2}, {1, 0}}));
  EXPECT_EQ(cells({0, 0}), (Route{{1, 0}, {0, 1}}));
  EXPECT_EQ(cells({2, 2}), (Route{{1, 2}, {2, 1}}));
}

TEST(Pathfinding, OctileDistance) {
  PathFind::Node a, b;
  struct Case {
    int dx, dy, expected;
  } cases[] = {{0, 0, 0}, {3, 0, 30}, {0, -4, 40}, {2, 2, 28}, {5, 2, 58}, {-2, 5, 58}};
  for (const Case& c : cases) {
    b.gridX = c.dx;
    b.gridY = c.dy;
    EXPECT_EQ(PathFind::Pathfinding::GetDistance(a, b), c.expected) << c.dx << "," << c.dy;
    EXPECT_EQ(PathFind::Pathfinding::GetDistance(b, a), c.expected);
  }
}

TEST(Pathfinding, HigherFillCostsMoreAndTheSearchGoesAround) {
  // A penalty-4 cell straight ahead (400 + 100) is dearer than the four-step detour (400).
  CellMatrix fill = Covered(3, 2);
  fill(1, 0) = 4;
  PathFind::Grid grid(fill);
  EXPECT_EQ(PathFind::Pathfinding::FindPath(grid, {0, 0}, {2, 0}),
            (Route{{0, 1}, {1, 1}, {2, 1}, {2, 0}}));
  fill(1, 0) = 2;  // 200 + 100 against 400: straight on
  PathFind::Grid cheaper(fill);
  EXPECT_EQ(PathFind::Pathfinding::FindPath(cheaper, {0, 0}, {2, 0}), (Route{{1, 0}, {2, 0}}));
}

// Between open nodes of equal fCost the lower hCost goes first. With fill 1 and up that never
// changes a route (a step costs more than any change of the estimate); cells that pay back
// (negative fill, written n here) make it visible. Rows from y = 0; '.' is 0.
TEST(Pathfinding, EqualCostTiesGoToTheLowerEstimate) {
  const char* rows[] = {
      "nn2nn.....", "1...1nn11.", "n..11...n.", "1..1...n1.", "n1.1..n1..",
      ".nn...n1..", "..n1...n1.", "...n....n.", "...n11112.", ".......n2.",
  };
  CellMatrix fill(10, 10, 0);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const char c = rows[y][x];
      fill(x, y) = c == '.' ? 0 : c == 'n' ? -1 : c - '0';
    }
  }
  const Route expected{{3, 4}, {3, 3}, {3, 2}, {4, 2}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1},
                       {8, 2}, {8, 3}, {7, 3}, {7, 4}, {6, 4}, {6, 5}, {7, 5}, {7, 6}, {8, 6},
                       {8, 7}, {8, 8}, {8, 9}};
  EXPECT_EQ(PathCalculater::AvailablePath({4, 4}, {8, 9}, fill), expected);
  EXPECT_EQ(ReferencePathFind::PathCalculater::AvailablePath({4, 4}, {8, 9}, fill), expected);
}

TEST(Pathfinding, NodeListAndRetrace) {
  PathFind::Grid grid(Covered(3, 1));
  const auto nodes = PathFind::Pathfinding::ImpFindPath(grid, {0, 0}, {2, 0});
  ASSERT_TRUE(nodes.has_value());
  ASSERT_EQ(nodes->size(), 2u);
  EXPECT_EQ((*nodes)[1], &grid.NodeAt({2, 0}));
  EXPECT_EQ((*nodes)[0]->parent, &grid.NodeAt({0, 0}));
  EXPECT_EQ((*nodes)[1]->gCost, 200);
  // From a cell to itself the target is found at once and the route is empty.
  const auto self = PathFind::Pathfinding::ImpFindPath(grid, {1, 0}, {1, 0});
  ASSERT_TRUE(self.has_value());
  EXPECT_TRUE(self->empty());
  PathFind::Grid blocked(CoveredAt(3, 1, {{0, 0}}));
  EXPECT_FALSE(PathFind::Pathfinding::ImpFindPath(blocked, {0, 0}, {2, 0}).has_value());
}

TEST(Permutate, OrdersComeInTheGameOrderAndTheListIsRestored) {
  struct Case {
    std::string start;
    std::vector<std::string> orders;
  } cases[] = {
      {"A", {"A"}},
      {"AB", {"AB", "BA"}},
      {"ABC", {"ABC", "BAC", "CAB", "ACB", "BCA", "CBA"}},
      {"ABCD", {"ABCD", "BACD", "CABD", "ACBD", "BCAD", "CBAD", "DABC", "ADBC",
                "BDAC", "DBAC", "ABDC", "BADC", "CDAB", "DCAB", "ACDB", "CADB",
                "DACB", "ADCB", "BCDA", "CBDA", "DBCA", "BDCA", "CDBA", "DCBA"}},
  };
  for (const Case& c : cases) {
    std::string seq = c.start;
    std::vector<std::string> got;
    PathCalculater::Permutate(std::span<char>(seq), seq.size(), [&](std::span<const char> o) {
      got.emplace_back(o.begin(), o.end());
    });
    EXPECT_EQ(got, c.orders);
    EXPECT_EQ(seq, c.start);

    // The reference produces the same orders over cells.
    std::vector<Cell> cells;
    for (char ch : c.start) cells.push_back({ch - 'A', 0});
    std::vector<std::string> ref;
    ReferencePathFind::PathCalculater::Permutate(cells, int(cells.size()), [&](const std::vector<Cell>& o) {
      std::string s;
      for (Cell cell : o) s += char('A' + cell.x);
      ref.push_back(s);
    });
    EXPECT_EQ(ref, c.orders);
  }
  std::string none = "AB";
  int produced = 0;
  PathCalculater::Permutate(std::span<char>(none), 0, [&](std::span<const char>) { ++produced; });
  EXPECT_EQ(produced, 0);

  std::string rotated = "ABCDE";
  PathCalculater::RotateRight(std::span<char>(rotated), 3);
  EXPECT_EQ(rotated, "CABDE");
}

TEST(ShortestPath, RulesOfTheNecessaryCells) {
  // 5 x 1 strip, (3, 0) uncovered: the end (4, 0) is cut off from everything to its left.
  const CellMatrix strip = CoveredAt(5, 1, {{0, 0}, {1, 0}, {2, 0}, {4, 0}});
  struct Case {
    const char* name;
    CellMatrix fill;
    Cell start, end;
    std::vector<Cell> necessary;
    Route expected;
  } cases[] = {
      {"no necessary cells: the direct route", Covered(3, 1), {0, 0}, {2, 0}, {}, {{1, 0}, {2, 0}}},
      {"there and back again", Covered(3, 1), {0, 0}, {1, 0}, {{2, 0}}, {{1, 0}, {2, 0}, {1, 0}}},
      {"cut-off necessary cell", strip, {0, 0}, {2, 0}, {{1, 0}, {4, 0}}, {}},
      {"unreachable end: the route stops at the last necessary cell", strip, {0, 0}, {4, 0},
       {{2, 0}, {1, 0}}, {{1, 0}, {2, 0}}},
      {"a necessary cell twice: one order goes from it to itself", Covered(3, 1), {0, 0}, {2, 0},
       {{1, 0}, {1, 0}}, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Cell> before = c.necessary;
    EXPECT_EQ(PathCalculater::ShortestPath(c.start, c.end, c.fill, c.necessary), c.expected);
    EXPECT_EQ(ReferencePathFind::PathCalculater::ShortestPath(c.start, c.end, c.fill, c.necessary),
              c.expected);
    EXPECT_EQ(c.necessary, before);
  }
}

TEST(ShortestPath, CellOutsideTheBoardGivesNoRouteAndOneLogLine) {
  LogCapture log;
  const CellMatrix fill = Covered(3, 3);
  const std::vector<std::vector<Cell>> calls{
      {{0, 0}, {2, 2}, {3, 1}}, {{-1, 0}, {2, 2}, {1, 1}}, {{0, 0}, {2, 9}, {1, 1}}};
  for (const std::vector<Cell>& call : calls) {
    const std::vector<Cell> necessary(call.begin() + 2, call.end());
    EXPECT_TRUE(PathCalculater::ShortestPath(call[0], call[1], fill, necessary).empty());
  }
  EXPECT_EQ(log.lines.size(), calls.size());
}

// The game's level with remote id 1 at its solution: start (6, 0), end (0, 6), necessary (2, 1)
// and (3, 5), four pieces lying at their anchors.
TEST(ShortestPath, LevelWithTwoNecessaryCellsWalksBackOverItsOwnRoute) {
  const CellMatrix fill = CoveredAt(7, 7, {
      {6, 0}, {0, 6},                                  // start, end
      {4, 0}, {5, 0}, {5, 1}, {5, 2},                  // "100|111" at (4, 0)
      {3, 3}, {3, 4}, {3, 5}, {4, 3}, {5, 3},          // "111|100|100" at (3, 3)
      {1, 4}, {1, 5}, {1, 6}, {2, 5},                  // "111|010" at (1, 4)
      {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2},          // "110|011|001" at (1, 0)
  });
  const Cell start{6, 0}, end{0, 6};
  EXPECT_EQ(PathCalculater::AvailablePath(start, end, fill),
            (Route{{5, 0}, {5, 1}, {5, 2}, {5, 3}, {4, 3}, {3, 3}, {3, 4}, {3, 5}, {2, 5}, {1, 5},
                   {1, 6}, {0, 6}}));
  const Route expected{{5, 0}, {5, 1}, {5, 2}, {5, 3}, {4, 3}, {3, 3}, {3, 2}, {2, 2}, {2, 1},
                       {2, 2}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {2, 5}, {1, 5}, {1, 6}, {0, 6}};
  std::vector<Cell> necessary{{3, 5}, {2, 1}};
  EXPECT_EQ(PathCalculater::ShortestPath(start, end, fill, necessary), expected);
  EXPECT_EQ(ReferencePathFind::PathCalculater::ShortestPath(start, end, fill, necessary), expected);
  EXPECT_EQ(necessary, (std::vector<Cell>{{3, 5}, {2, 1}}));
}

// The game's 3 x 7 level with remote id 71, solved: start (0, 0), end (0, 6), necessary (2, 4).
// Its route needs (1, 2) uncovered: on a fully covered board the first leg turns at (0, 2).
TEST(ShortestPath, NarrowLevelDetoursThroughItsNecessaryCell) {
  const Route expected{{0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {2, 4}, {1, 4}, {1, 5}, {0, 5}, {0, 6}};
  CellMatrix fill = Covered(3, 7);
  fill(1, 2) = 0;
  std::vector<Cell> necessary{{2, 4}};
  EXPECT_EQ(PathCalculater::ShortestPath({0, 0}, {0, 6}, fill, necessary), expected);
  EXPECT_EQ(ReferencePathFind::PathCalculater::ShortestPath({0, 0}, {0, 6}, fill, necessary), expected);
}

// Fill so large that every step saturates the cost: the search no longer finds the fewest
// cells, so legs cannot be measured by counting steps and the orders must compare searched legs.
TEST(ShortestPath, SaturatedCostsAreComparedBySearchedLegs) {
  const char* rows[] = {"#######", "####..#", "##.#..#", "##.###.",
                        "##..###", "###.#.#", "##.#.#.", "#######"};
  CellMatrix fill(7, 8, 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 7; ++x) fill(x, y) = rows[y][x] == '#' ? 30000000 : 0;
  }
  std::vector<Cell> necessary{{0, 1}, {3, 7}};
  const Route expected =
      ReferencePathFind::PathCalculater::ShortestPath({6, 3}, {0, 0}, fill, necessary);
  EXPECT_EQ(PathCalculater::ShortestPath({6, 3}, {0, 0}, fill, necessary), expected);
  EXPECT_EQ(expected.size(), 27u);
}
