// Built-in configuration values, putting them back, and the world properties derived from the
// order index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Screen.h"
#include "game/GameTestFixture.h"
#include "services/Config.h"

namespace {

using ConfigTest = GameTest;  // starts and ends every case at the built-in values

// The first two tests share this list: one checks the state the fixture leaves, the other the
// state after ResetToDefaults. A field missing here can lose its default or survive a reset
// without either test failing.
void ExpectBuiltInValues() {
  EXPECT_TRUE(Config::isTest);
  EXPECT_FLOAT_EQ(Config::playerMovementSpeed, 0.3f);
  EXPECT_FLOAT_EQ(Config::blockColliderOnAirSize.y, 0.5f);
  EXPECT_FLOAT_EQ(Config::blockColliderOnboardSize.x, 1.0f);
  EXPECT_FALSE(Config::isGameBusy);
  EXPECT_FLOAT_EQ(Config::glowAllDelay, 0.07f);
  EXPECT_EQ(Config::unlockWorldValues, (std::vector<int>{0, 15, 300, 500, 700}));
  EXPECT_EQ(Config::unlockWorldType, (std::vector<std::string>{"l", "l", "g", "g", "g"}));
  EXPECT_EQ(Config::worldsOrder, (std::vector<int>{2, 1, 5, 4, 3}));
  EXPECT_EQ(Config::hintButtonPosition, "l");
  EXPECT_EQ(Config::hintRemintTime, 25);
  EXPECT_EQ(Config::world_scenes.size(), 6u);
  EXPECT_EQ(Config::world_scenes.at(4), "UnderworldScene");
  EXPECT_EQ(Config::world_scenes.at(6), "TestScene");
  EXPECT_EQ(Config::world_subtitles.at(5), "Swamp");
  EXPECT_EQ(Config::world_subtitles.at(6), "");
  EXPECT_TRUE(Config::UnableBlockColorOn());
  EXPECT_TRUE(Config::GotoWorldButton());
  EXPECT_TRUE(Config::NextWorldPopup());
  EXPECT_EQ(Config::worldOrderIndex, 0);
  EXPECT_EQ(Config::remoteLeveltext, Config::BuiltInLevelText());
}

}  // namespace

TEST_F(ConfigTest, BuiltInValuesAndWorldTable) { ExpectBuiltInValues(); }

TEST_F(ConfigTest, ResetPutsBackEveryKindOfField) {
  // One field of each kind the record holds, as a remote configuration or a test leaves them.
  Config::isTest = false;
  Config::playerMovementSpeed = 9.0f;
  Config::blockColliderOnAirSize = glm::vec3(7.0f);
  Config::isGameBusy = true;
  Config::hintButtonPosition = "r";
  Config::hintRemintTime = 1;
  Config::unlockWorldValues.clear();
  Config::unlockWorldType = {"x"};
  Config::worldsOrder = {6};
  // This adds a key instead of changing one. The reset has to drop it: restoring just the six
  // known entries would leave seven, and the size check would fail.
  Config::world_scenes[9] = "Elsewhere";
  Config::world_subtitles.clear();
  Config::remoteLeveltext = "{}";
  // The order index goes through its setter, unlike the plain fields above, and the reset has to
  // bring it back to 0 as well.
  Config::WorldOrderIndex(3);
  Config::ResetToDefaults();
  ExpectBuiltInValues();

  // The drag lift follows the screen of the moment.
  engine::Screen::Set(360, 480);
  // The distance is worked out when the reset runs, so each change of screen needs its own reset
  // before the check. Both expected values are a twelfth of the screen height: 480 / 12 = 40 and
  // 1920 / 12 = 160.
  Config::ResetToDefaults();
  EXPECT_FLOAT_EQ(Config::handleDistance, 40.0f);
  engine::Screen::Set(1080, 1920);
  Config::ResetToDefaults();
  EXPECT_FLOAT_EQ(Config::handleDistance, 160.0f);
}

// Parsing throws on text that is not JSON, so this also shows that the built-in text is well
// formed.
TEST_F(ConfigTest, RemoteLevelTextIsTheConfiguredBuiltInText) {
  auto text = nlohmann::json::parse(Config::remoteLeveltext);
  EXPECT_EQ(text["w1"][0]["i"], 10035);
}

TEST_F(ConfigTest, OrderIndexPropertiesWrapAndTestWorldMapsToSix) {
  struct Case {
    int index;
    int worldID, previousIndex, nextIndex, previousWorld, nextWorld;
  };
  // Worked from the built-in order {2, 1, 5, 4, 3}. Index 0 is world 2; the index before it wraps
  // to 4, which is world 3, and the next is 1, world 1. At index 4 the next wraps to 0, world 2.
  const Case cases[] = {
      {0, 2, 4, 1, 3, 1},
      {2, 5, 1, 3, 1, 4},
      {4, 3, 3, 0, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Config::WorldOrderIndex(c.index);
    EXPECT_EQ(Config::WorldOrderIndex(), c.index);
    EXPECT_EQ(Config::WorldID(), c.worldID);
    EXPECT_EQ(Config::previousOrderIndex(), c.previousIndex);
    EXPECT_EQ(Config::nextOrderIndex(), c.nextIndex);
    EXPECT_EQ(Config::previousWorldID(), c.previousWorld);
    EXPECT_EQ(Config::nextWorldID(), c.nextWorld);
  }
  // Index 5 is one past the five ordered worlds and stands for the test world.
  Config::WorldOrderIndex(5);
  EXPECT_EQ(Config::WorldID(), 6);
  // The index is still 5 and the order now has an entry there, yet the answer stays 6: the test
  // world does not come from the table.
  Config::worldsOrder = {9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(Config::WorldID(), 6);
}

TEST_F(ConfigTest, ShortRemoteOrderNeverReadsPastTheTable) {
  Config::worldsOrder = {1, 2};
  // Index 3 is valid in the built-in order but past the end of this one. The world falls to 1, and
  // the next index wraps to 0 instead of going on to 4.
  Config::WorldOrderIndex(3);
  EXPECT_EQ(Config::WorldID(), 1);
  EXPECT_EQ(Config::nextOrderIndex(), 0);
  Config::worldsOrder.clear();
  // With an empty order even index 0 is past the end, and the neighbours have nothing to wrap to,
  // so world 1 is expected for both.
  Config::WorldOrderIndex(0);
  EXPECT_EQ(Config::WorldID(), 1);
  EXPECT_EQ(Config::previousWorldID(), 1);
}
