// The level checker: solved at anchors, every piece needed, and the solution count agreeing with
// a plain search over every placement.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "levels/LevelCheck.h"
#include "levels/RemoteLevel.h"
#include "puzzle/PlacementRules.h"

namespace {

Level Convert(const std::string& json) {
  RemoteLevel record;
  std::string fault;
  EXPECT_TRUE(RemoteLevel::FromJson(nlohmann::json::parse(json), record, fault)) << fault;
  EXPECT_EQ(record.Fault(), "");
  return record.ConvertLevel();
}

// Every placement of every piece with its anchor on a board cell, checked with the game's route.
std::uint64_t CountByHand(const Level& level) {
  LevelCheck check(level);
  std::vector<CellMatrix> pieces;
  for (const auto& [key, piece] : level.blockGroups) pieces.push_back(piece);
  CellMatrix fill = PlacementRules::EmptyFill(check.types().Size(), check.startPoint(),
                                              check.endPoint());
  std::uint64_t count = 0;
  std::function<void(std::size_t)> place = [&](std::size_t k) {
    if (k == pieces.size()) {
      count += check.Route(fill).empty() ? 0 : 1;
      return;
    }
    for (int x = 0; x < fill.Width(); ++x) {
      for (int y = 0; y < fill.Height(); ++y) {
        if (!PlacementRules::CanDrop(pieces[k], {x, y}, check.types(), fill)) continue;
        PlacementRules::Place(pieces[k], {x, y}, fill);
        place(k + 1);
        PlacementRules::Lift(pieces[k], {x, y}, fill);
      }
    }
  };
  place(0);
  return count;
}

}  // namespace

TEST(LevelCheck, AnchorsSolveAndEveryPieceCounts) {
  struct Case {
    const char* json;
    bool solved, needed;
  };
  const Case cases[] = {
      // Two pieces bridge start and end.
      {R"({"i":1,"w":3,"h":3,"s":"0x0","e":"2x2","b0":"1|1","b1":"1","path":"1x0,2x1"})", true, true},
      // A third piece that lies off the route is not needed.
      {R"({"i":1,"w":3,"h":3,"s":"0x0","e":"2x2","b0":"1|1","b1":"1","b2":"1","path":"1x0,2x1,0x2"})",
       true, false},
      // The route misses the necessary cell.
      {R"({"i":1,"w":3,"h":3,"s":"0x0","e":"2x2","n":"0x2","b0":"1|1","b1":"1","path":"1x0,2x1"})",
       false, false},
      // An anchor over the end cell cannot take the piece.
      {R"({"i":1,"w":3,"h":3,"s":"0x0","e":"2x2","b0":"1|1","b1":"1","path":"1x0,2x2"})", false, false},
      // A piece without an anchor.
      {R"({"i":1,"w":3,"h":3,"s":"0x0","e":"2x2","b0":"1|1","b1":"1","path":"1x0"})", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Level level = Convert(c.json);
    LevelCheck check(level);
    EXPECT_EQ(check.SolvedAtAnchors(), c.solved);
    EXPECT_EQ(check.SolvedAtAnchors() && check.EveryPieceNeeded(), c.needed);
  }
}

TEST(LevelCheck, SolutionCountMatchesEveryPlacementTried) {
  const char* levels[] = {
      R"({"i":1,"w":3,"h":3,"s":"0x0","e":"2x2","b0":"1|1","b1":"1","path":"1x0,2x1"})",
      R"({"i":1,"w":4,"h":4,"s":"1x0","e":"2x3","n":"0x2","b0":"111","b1":"10|11","b2":"1","path":"0x1,1x2,2x2"})",
      R"({"i":1,"w":4,"h":3,"s":"0x0","e":"3x0","o":"1x0|2x0","b0":"11","b1":"1|1","b2":"1|1","path":"0x1,1x2,2x1"})",
      R"({"i":1,"w":3,"h":7,"s":"0x0","e":"0x6","o":"2x0|1x6","n":"2x4","b0":"111|001","b1":"001|011|110","path":"0x1,0x3"})",
  };
  for (const char* json : levels) {
    SCOPED_TRACE(json);
    Level level = Convert(json);
    LevelCheck check(level);
    const std::uint64_t expected = CountByHand(level);
    EXPECT_GT(expected, 0u);
    EXPECT_EQ(check.CountSolutions(), expected);
    EXPECT_EQ(check.CountSolutions(1), 1u);  // the cap holds
  }
}

TEST(LevelCheck, SearchBudgetHoldsOnceTheRouteIsMade) {
  // Start and end already touch, so every branch only places the rest of the pieces; three
  // pieces of two need six free cells where there are four, so no branch ever finishes.
  Level level = Convert(R"({"i":1,"w":1,"h":6,"s":"0x0","e":"0x1","b0":"11","b1":"11","b2":"11",
                            "path":"0x2,0x4,0x4"})");
  LevelCheck check(level);
  EXPECT_EQ(CountByHand(level), 0u);
  bool gaveUp = true;
  EXPECT_EQ(check.CountSolutions(10, LevelCheck::defaultSearchBudget, &gaveUp), 0u);
  EXPECT_FALSE(gaveUp);
  // A search stopped by its budget reports the cap, however it was going, and says it gave up.
  for (std::uint64_t budget : {1u, 2u, 3u}) {
    SCOPED_TRACE(budget);
    EXPECT_EQ(check.CountSolutions(10, budget, &gaveUp), 10u);
    EXPECT_TRUE(gaveUp);
  }
}

TEST(LevelCheck, WorkBudgetCountsTheCellsEveryBranchSweeps) {
  // Every branch sweeps the whole board: on a long board a few branches are already much work,
  // and the work bound stops them where the branch budget alone would not. One piece fills
  // the gap between start and end, the other lies on any of the 117 cells left.
  Level level = Convert(R"({"i":1,"w":3,"h":40,"s":"0x0","e":"2x0","b0":"1","b1":"1",
                            "path":"1x0,0x5"})");
  LevelCheck check(level);
  bool gaveUp = true;
  const std::uint64_t ways = check.CountSolutions(LevelCheck::defaultCap,
                                                  LevelCheck::defaultSearchBudget, &gaveUp);
  EXPECT_FALSE(gaveUp);
  EXPECT_EQ(ways, 2u * 117u);
  EXPECT_EQ(ways, CountByHand(level));
  EXPECT_EQ(check.CountSolutions(LevelCheck::defaultCap, LevelCheck::defaultSearchBudget, &gaveUp,
                                 10000),
            LevelCheck::defaultCap);
  EXPECT_TRUE(gaveUp);
}
