// The level catalogue: the home level, building from the built-in text, lookups in the current
// world, and a bad text refused whole in favour of the built-in levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/GameTestFixture.h"
#include "puzzle/BoardTypes.h"
#include "levels/Join.h"
#include "levels/LevelManager.h"
#include "services/Config.h"

namespace {

// Built-in configuration, no manager left over, log lines caught (`log`).
class LevelManagerTest : public GameTest {
 protected:
  // A catalogue built from `text` as the game's start does it.
  void Build(const std::string& text) {
    // The home level goes in first and takes key 0, so the records of the text follow from key 1.
    // The text must be set before CreateAllLevels, which builds from it.
    manager.CreatedHomeSceneLevel();
    manager.remoteLeveltext = text;
    manager.CreateAllLevels();
  }

  // A plain member, not attached to a game object, so the tests make the build calls themselves.
  LevelManager manager;
};

}  // namespace

TEST_F(LevelManagerTest, HomeLevelSitsUnderKeyZeroOfEveryWorld) {
  manager.CreatedHomeSceneLevel();
  // Placing the home level does not count as a finished build; the flag is true only after
  // CreateAllLevels.
  EXPECT_FALSE(manager.isLevelsCreated);
  ASSERT_EQ(manager.WorldsLevels.size(), 6u);
  const Level* home = manager.FindLevel(0, 0);
  ASSERT_NE(home, nullptr);
  // Compares addresses: the six worlds share one home level and do not hold copies of it.
  for (int world = 0; world < 6; ++world) EXPECT_EQ(manager.FindLevel(world, 0), home);
  CellMatrix expected(3, 3, BoardTypes::empty);
  expected(0, 0) = BoardTypes::end;
  EXPECT_EQ(home->boardTypes, expected);
  EXPECT_TRUE(home->blockGroups.empty());
  EXPECT_TRUE(home->paths.empty());
  EXPECT_EQ(home->remoteID, 0);
  EXPECT_EQ(home->levelID, 0);
}

TEST_F(LevelManagerTest, BuiltInTextFillsTheFirstTwoWorlds) {
  EXPECT_EQ(manager.remoteLeveltext, LevelManager::BuiltInLevelText());
  Build(LevelManager::BuiltInLevelText());
  EXPECT_TRUE(manager.isLevelsCreated);
  // Each count includes the home level: 38 records make 39, one record makes 2, and a world
  // without records has 1.
  const int counts[] = {39, 2, 1, 1, 1, 1};
  for (int world = 0; world < 6; ++world) EXPECT_EQ(manager.LevelCount(world), counts[world]);
  EXPECT_EQ(manager.getRemoteIDFromLevelIndex(1), 35);  // this text's first id
  EXPECT_EQ(manager.getRemoteIDFromLevelIndex(38), 85);
  EXPECT_EQ(manager.FindLevel(0, 38)->levelID, 38);
  // These lookups take no world and use the current one, here order index 0. Key 2 is the second
  // record, id 33: a 2 x 4 board, two pieces, anchors at (0, 0) and (0, 2).
  EXPECT_EQ(manager.GetLevelBoardType(2).Size(), (Cell{2, 4}));
  EXPECT_EQ(manager.GetLevelBlockType(2).size(), 2u);
  EXPECT_EQ(manager.GetLevelPaths(2), (std::vector<Cell>{{0, 0}, {0, 2}}));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(LevelManagerTest, LookupsFollowTheCurrentWorld) {
  Build(Config::BuiltInLevelText());
  struct Case {
    int orderIndex;
    int remoteID;
    int levelIndex;
  };
  // Id 71 is the fifth record and so has key 5. Id 0 finds the home level even in world 3, which
  // has no records. Id 5 belongs to world 1, so from world 0 it gives -1, as an unknown id does.
  const Case cases[] = {
      {0, 10035, 1}, {0, 71, 5}, {0, 85, 38}, {0, 0, 0}, {0, 5, -1}, {0, 999, -1},
      {1, 5, 1},     {1, 71, -1}, {1, 0, 0},  {3, 0, 0}, {3, 71, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.orderIndex << " " << c.remoteID);
    Config::WorldOrderIndex(c.orderIndex);
    EXPECT_EQ(manager.getLevelIndexFromRemoteID(c.remoteID), c.levelIndex);
  }
  Config::WorldOrderIndex(1);
  EXPECT_EQ(manager.getRemoteIDFromLevelIndex(1), 5);
  EXPECT_EQ(manager.GetLevelBoardType(1).Size(), (Cell{7, 7}));
}

TEST_F(LevelManagerTest, IndexOutsideTheWorldGetsAnEmptyAnswerAndALogLine) {
  Build(Config::BuiltInLevelText());
  Config::WorldOrderIndex(1);
  // World 1 holds keys 0 and 1, so 2 is the first key outside it. Each of the four calls must log
  // exactly one line. The id lookup answers 0, which is also the home level's id, so only the log
  // line tells the two apart.
  EXPECT_TRUE(manager.GetLevelBoardType(2).Empty());
  EXPECT_TRUE(manager.GetLevelBlockType(2).empty());
  EXPECT_TRUE(manager.GetLevelPaths(-1).empty());
  EXPECT_EQ(manager.getRemoteIDFromLevelIndex(40), 0);
  EXPECT_EQ(log.lines.size(), 4u);
}

TEST_F(LevelManagerTest, RebuildReplacesLevelsUnderTheSameKeys) {
  Build(R"({"w1":[{"i":3,"w":2,"h":2,"s":"0x0","e":"1x1","b0":"11","path":"0x1"},
                  {"i":4,"w":2,"h":2,"s":"0x0","e":"1x1"}]})");
  // The shorter text writes key 1 only, so id 8 replaces id 3 while id 4 stays under key 2. A
  // world given as null counts as absent and does not get the text refused.
  manager.remoteLeveltext = R"({"w1":[{"i":8,"w":3,"h":1,"s":"0x0","e":"2x0"}],"w6":null})";
  manager.CreateAllLevels();
  EXPECT_EQ(manager.LevelCount(0), 3);  // key 2 stays from the earlier build
  EXPECT_EQ(manager.getRemoteIDFromLevelIndex(1), 8);
  EXPECT_EQ(manager.getRemoteIDFromLevelIndex(2), 4);
  EXPECT_EQ(manager.LevelCount(5), 1);
}

TEST_F(LevelManagerTest, BadTextIsRefusedWholeAndTheBuiltInLevelsAreBuilt) {
  struct Case {
    const char* text;
    const char* logged;  // what the one log line must name
  };
  const std::string good = R"({"i":3,"w":2,"h":2,"s":"0x0","e":"1x1"})";
  // The rows go from text that is not JSON, through JSON of the wrong shape, to single bad fields.
  // Messages count records from 0 and levels from 1, because key 0 is the home level: record 1 is
  // level 2. That row's first record is sound, which shows that one bad record refuses the whole
  // text. The 200 x 200 board has 40000 cells, over the limit of 10000.
  const Case cases[] = {
      {"{\"w1\": [", "not valid JSON"},
      {"", "not valid JSON"},
      {"[1,2]", "not a JSON object"},
      {R"({"w2":{"i":1}})", "\"w2\" is not an array"},
      {R"({"w1":[{"i":3,"w":2,"h":2,"s":"0x0","e":"1x1"},{"i":9,"w":2,"h":2,"s":"0x0","e":"1x1","o":"1-1"}]})",
       "\"w1\" record 1 (level 2, id 9): item \"1-1\" of \"o\" is not a cell"},
      {R"({"w1":[],"w3":[{"i":9,"w":2,"h":2,"s":"0x0","e":"2x1"}]})",
       "\"w3\" record 0 (level 1, id 9): cell \"2x1\" of \"e\" lies outside the 2 x 2 board"},
      {R"({"w4":[{"i":9,"w":0,"h":2,"s":"0x0","e":"0x0"}]})", "\"w4\" record 0 (level 1, id 9): board size"},
      {R"({"w5":[{"i":9,"w":200,"h":200,"s":"0x0","e":"0x1"}]})", "exceeds 10000 cells"},
      {R"({"w6":[{"i":9,"w":2,"h":2,"s":"0x0","e":"1x1","b0":"1?"}]})", "not a digit"},
      {R"({"w1":[{"i":"9","w":2,"h":2,"s":"0x0","e":"1x1"}]})", "\"i\" is not an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each row needs a new manager, since one that has finished a build keeps its levels and does
    // not fall back to the built-in ones.
    LevelManager fresh;
    log.lines.clear();
    fresh.CreatedHomeSceneLevel();
    fresh.remoteLeveltext = c.text;
    fresh.CreateAllLevels();
    EXPECT_TRUE(fresh.isLevelsCreated);
    // Stops the test unless there is exactly one line, because the next check reads the first.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find(c.logged), std::string::npos) << log.lines[0].text;
    // Nothing of the bad text got in: the catalogue is the built-in one.
    EXPECT_EQ(fresh.LevelCount(0), 39);
    EXPECT_EQ(fresh.LevelCount(1), 2);
    EXPECT_EQ(fresh.LevelCount(2), 1);
    EXPECT_EQ(fresh.LevelCount(5), 1);
    // The id 10035 shows that the fallback is the text from Config; the manager's own text would
    // give 35 here.
    EXPECT_EQ(fresh.FindLevel(0, 1)->remoteID, 10035);
  }
}

TEST_F(LevelManagerTest, ARecordWithoutItsIdOrWithASixthPieceIsBuilt) {
  // A missing id and a null id both read as 0, unlike the quoted id in the refusal table. The
  // sixth piece, b5, is left out without a log line, so the last level has five.
  Build(R"({"w1":[{"w":2,"h":2,"s":"0x0","e":"1x1","b0":"1"},
                  {"i":null,"w":2,"h":2,"s":"0x0","e":"1x1"},
                  {"i":8,"w":3,"h":1,"s":"0x0","e":"2x0","b0":"1","b1":"1","b2":"1","b3":"1",
                   "b4":"1","b5":"1"}]})");
  // The message after << is evaluated only when the check fails, and then there is a first line to
  // read.
  EXPECT_TRUE(log.lines.empty()) << log.lines[0].text;
  ASSERT_EQ(manager.LevelCount(0), 4);  // with the home level
  EXPECT_EQ(manager.FindLevel(0, 1)->remoteID, 0);
  EXPECT_EQ(manager.FindLevel(0, 2)->remoteID, 0);
  EXPECT_EQ(manager.FindLevel(0, 3)->remoteID, 8);
  EXPECT_EQ(manager.FindLevel(0, 3)->blockGroups.size(), 5u);
}

TEST_F(LevelManagerTest, ABadTextAfterAFinishedBuildLeavesTheCatalogueAsItIs) {
  // A configured text with more levels than the built-in one, as remote configuration may give;
  // then a rebuild (the test world's download) brings a text that cannot be played.
  std::string configured = R"({"w1":[)";
  // Makes ids 500 to 539 under keys 1 to 40, with a comma before each record but the first. Forty
  // is more than the 38 built-in records, so levels from both sources would show up as a mix of
  // ids.
  for (int p = 0; p < 40; ++p) {
    configured += Join(p ? "," : "", R"({"i":)", 500 + p, R"(,"w":2,"h":2,"s":"0x0","e":"1x1"})");
  }
  configured += R"(],"w6":[{"i":900,"w":3,"h":1,"s":"0x0","e":"2x0"}]})";
  // One text that is not JSON, one with a cell off its board, and one whose fault sits in the last
  // world.
  const char* badTexts[] = {
      "<html>502 Bad Gateway</html>",
      R"({"w1":[{"i":9,"w":2,"h":2,"s":"0x0","e":"1x1","o":"7x7"}]})",
      R"({"w6":[{"i":9,"w":0,"h":2,"s":"0x0","e":"0x0"}]})",
  };
  for (const char* bad : badTexts) {
    SCOPED_TRACE(bad);
    LevelManager fresh;
    fresh.CreatedHomeSceneLevel();
    fresh.remoteLeveltext = configured;
    fresh.CreateAllLevels();
    ASSERT_EQ(fresh.LevelCount(0), 41);
    // Cleared after the good build, so the count below covers the refused text alone.
    log.lines.clear();
    fresh.remoteLeveltext = bad;
    fresh.CreateAllLevels();
    EXPECT_TRUE(fresh.isLevelsCreated);
    EXPECT_EQ(log.lines.size(), 1u);
    // Every level is still the configured one: no built-in level slipped in under its keys.
    EXPECT_EQ(fresh.LevelCount(0), 41);
    // Key k must hold id 500 + k - 1: key 1 has 500 and key 40 has 539.
    for (int index = 1; index <= 40; ++index) {
      ASSERT_EQ(fresh.FindLevel(0, index)->remoteID, 500 + index - 1) << index;
    }
    // The configured text has no second world, so only the home level is there; a fallback to the
    // built-in text would make this 2.
    EXPECT_EQ(fresh.LevelCount(1), 1);
    EXPECT_EQ(fresh.FindLevel(5, 1)->remoteID, 900);
  }
}

using LevelManagerScene = GameTest;

TEST_F(LevelManagerScene, FirstInstanceStaysAndALaterOneRemovesItself) {
  engine::Engine& e = *engineInstance;
  engine::GameObject& first = e.CreateGameObject("LevelManager");
  LevelManager& kept = first.AddComponent<LevelManager>();
  // Runs a frame before the second manager exists, so the first is already established when the
  // later one arrives.
  e.Frame(1.0f / 60);
  engine::GameObject& second = e.CreateGameObject("LevelManager");
  second.AddComponent<LevelManager>();
  // The Ref turns false once its object is destroyed. The plain reference gives no such sign and
  // must not be used after the next frame.
  engine::Ref<engine::GameObject> duplicate(&second);
  e.Frame(1.0f / 60);
  // Compares addresses, so a replaced instance would fail even if its contents were equal.
  EXPECT_EQ(LevelManager::instance.get(), &kept);
  EXPECT_FALSE(duplicate);
  EXPECT_TRUE(first.keptAcrossLoads());
}
