// The built-in level texts: their records, ids and sizes, and the rules every designed level keeps.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/LevelCheck.h"
#include "levels/LevelManager.h"
#include "levels/RemoteLevelCollection.h"
#include "puzzle/PathCalculater.h"
#include "services/Config.h"

namespace {

// Pins the built-in level texts against known data and checks each level against the design rules.
// World parses a text and returns the records of one world; a parse fault fails the test, and a
// world the text lacks comes back as an empty list. Its index is used unchecked, and the cases
// pass 0 and 1. The first tests compare ids, sizes and raw records, the later ones convert records
// to a Level and let LevelCheck place the pieces at their anchors and judge the route.
std::vector<RemoteLevel> World(const std::string& text, int orderIndex) {
  RemoteLevelCollection collection;
  std::string fault;
  EXPECT_TRUE(RemoteLevelCollection::Read(text, collection, fault)) << fault;
  const auto& world = collection.worlds[static_cast<std::size_t>(orderIndex)];
  return world ? *world : std::vector<RemoteLevel>{};
}

}  // namespace

TEST(BuiltInLevels, TheTwoTextsDifferOnlyInTheFirstId) {
  // Comparing parsed JSON leaves spacing and key order out of the comparison.
  auto configured = nlohmann::json::parse(Config::BuiltInLevelText());
  auto second = nlohmann::json::parse(LevelManager::BuiltInLevelText());
  EXPECT_EQ(configured["w1"][0]["i"], 10035);
  EXPECT_EQ(second["w1"][0]["i"], 35);
  // With the one known difference evened out, equality of the whole documents shows that nothing
  // else differs.
  second["w1"][0]["i"] = 10035;
  EXPECT_EQ(configured, second);
  for (const char* absent : {"w3", "w4", "w5", "w6"}) EXPECT_FALSE(configured.contains(absent));
}

TEST(BuiltInLevels, IdsSizesAndQuotedRecords) {
  // Entry p of both lists belongs to record p of the first world, so a record inserted in the text
  // needs an entry at the same place in each.
  const std::vector<int> ids = {10035, 33, 36, 17, 71, 78, 72, 1,  7,  68, 67, 9,  11,
                                15,    32, 14, 39, 70, 43, 45, 52, 53, 55, 57, 60, 61,
                                63,    64, 65, 66, 73, 74, 75, 81, 82, 83, 84, 85};
  const std::vector<Cell> sizes = {
      {1, 6}, {2, 4}, {2, 7}, {5, 7},  {3, 7}, {7, 2},  {7, 7}, {7, 7},  {6, 10}, {7, 7},
      {6, 8}, {7, 7}, {7, 10}, {7, 7}, {7, 7}, {10, 7}, {7, 7}, {6, 6},  {7, 9},  {7, 10},
      {9, 7}, {7, 6}, {7, 7}, {9, 9},  {7, 7}, {7, 7},  {8, 8}, {8, 8},  {10, 6}, {10, 6},
      {10, 10}, {10, 6}, {7, 9}, {7, 7}, {7, 7}, {8, 7}, {7, 7}, {7, 9}};
  auto w1 = World(Config::BuiltInLevelText(), 0);
  // Must stop the test on a mismatch: the loop reads ids and sizes at p, and both hold exactly 38
  // entries.
  ASSERT_EQ(w1.size(), 38u);
  for (std::size_t p = 0; p < w1.size(); ++p) {
    EXPECT_EQ(w1[p].remoteID(), ids[p]) << p;
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((Cell{w1[p].width(), w1[p].height()}), sizes[p]) << p;
  }
  const std::string text = Config::BuiltInLevelText();
  // These are searched for in the raw text, so spacing, field order and, in the last one, line
  // breaks count as well.
  const char* quoted[] = {
      R"({"i":10035,"w":1,"h":6,"s":"0x0","e":"0x5","o":"","n":"","b0":"1111","b1":null,"b2":null,"b3":null,"b4":null,"path":"0x1"})",
      R"({"i":33,"w":2,"h":4,"s":"0x0","e":"1x3","o":"","n":"","b0":"01|11","b1":"11|10","b2":null,"b3":null,"b4":null,"path":"0x0,0x2"})",
      R"({"i":72,"w":7,"h":7,"s":"4x0","e":"6x5","o":"0x6|1x6|2x6|0x5|1x3|3x3|5x3|6x1|5x0|6x0","n":"","b0":"01|11|01","b1":"11|10","b2":"10|11|10|10","b3":null,"b4":null,"path":"2x0,4x2,3x4"})",
      R"({"i":1,"w":7,"h":7,"s":"6x0","e":"0x6","o":"","n":"3x5|2x1","b0":"100|111","b1":"111|100|100","b2":"111|010","b3":"110|011|001","b4":null,"path":"4x0,3x3,1x4,1x0"})",
      R"({"i":43,"w":7,"h":9,"s":"3x0","e":"3x8","o":"0x8|1x8|5x8|6x8|0x7|6x7|3x5|2x4|3x4|4x4|3x3|0x1|6x1|0x0|1x0|5x0|6x0","n":"0x4|6x4","b0":"10|10|11","b1":"010|111|010","b2":"01|11|10","b3":"0100|1111","b4":"001|111","path":"1x1,4x1,3x6,5x3,0x2"})",
      R"("w2":[
{"i":5,"w":7,"h":7,"s":"0x0","e":"6x6","o":"0x6|4x1|5x1|6x1|4x0|5x0|6x0","n":"4x2|1x0","b0":"11|01","b1":"10|10|11","b2":"11|01|01","b3":null,"b4":null,"path":"1x0,2x2,4x4"}
])",
  };
  for (const char* record : quoted) EXPECT_NE(text.find(record), std::string::npos) << record;
  // The record with id 9 repeats its cells.
  const std::vector<Cell> obstacles = w1[11].obstacles(), necessaries = w1[11].necessaries();
  // Reading keeps repeated cells: 123 obstacle entries name 11 different cells, and 9 necessary
  // entries name 3.
  EXPECT_EQ(obstacles.size(), 123u);
  EXPECT_EQ(std::set<Cell>(obstacles.begin(), obstacles.end()).size(), 11u);
  EXPECT_EQ(necessaries.size(), 9u);
  EXPECT_EQ(std::set<Cell>(necessaries.begin(), necessaries.end()).size(), 3u);
}

TEST(BuiltInLevels, EveryRecordKeepsTheDesignRules) {
  for (int world = 0; world < 2; ++world) {
    for (const RemoteLevel& record : World(Config::BuiltInLevelText(), world)) {
      // Adds the record's id to each failure below, which would otherwise not tell which level
      // broke the rule.
      SCOPED_TRACE(record.remoteID());
      Level level = record.ConvertLevel();
      LevelCheck check(level);
      EXPECT_EQ(record.startPoint().y, 0);
      EXPECT_GE(level.blockGroups.size(), 1u);
      EXPECT_LE(level.blockGroups.size(), 5u);
      // One anchor for each piece; a piece without an anchor leaves the level unsolved at its
      // anchors.
      EXPECT_EQ(level.paths.size(), level.blockGroups.size());
      EXPECT_LE(check.necessaryPoints().size(), 6u);
      EXPECT_GE(record.width(), 1);
      EXPECT_LE(record.width(), 10);
      EXPECT_GE(record.height(), 2);
      EXPECT_LE(record.height(), 10);
      EXPECT_TRUE(check.SolvedAtAnchors());
      // Being solved is not enough, since a spare piece lying off the route would still pass that
      // check.
      EXPECT_TRUE(check.EveryPieceNeeded());
    }
  }
}

TEST(BuiltInLevels, KnownRoutesAtTheAnchors) {
  auto w1 = World(Config::BuiltInLevelText(), 0);
  struct Case {
    // Index into the record list from 0: position 4 is id 71 and position 7 is id 1.
    std::size_t position;
    std::vector<Cell> shortest;
  };
  // Routes leave out the start cell and include the end. In the second, the start is (6, 0), so
  // the list opens at (5, 0). It steps to the necessary cell (2, 1) and turns back through (2, 2),
  // (3, 2) and (3, 3), so a route may visit a cell twice.
  const Case cases[] = {
      {4, {{0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {2, 4}, {1, 4}, {1, 5}, {0, 5}, {0, 6}}},
      {7, {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {4, 3}, {3, 3}, {3, 2}, {2, 2}, {2, 1}, {2, 2}, {3, 2},
           {3, 3}, {3, 4}, {3, 5}, {2, 5}, {1, 5}, {1, 6}, {0, 6}}},
  };
  for (const Case& c : cases) {
    Level level = w1[c.position].ConvertLevel();
    LevelCheck check(level);
    auto fill = check.FillAtAnchors();
    ASSERT_TRUE(fill);
    // The same route is asked for twice, from the path search directly and from the checker, so
    // the two cannot drift apart unnoticed.
    EXPECT_EQ(PathCalculater::ShortestPath(check.startPoint(), check.endPoint(), *fill,
                                           check.necessaryPoints()),
              c.shortest);
    EXPECT_EQ(check.Route(*fill), c.shortest);
  }
}
