// Which worlds a player can play from their home screen: the first world and the test world
// always; the second once the first world's saved level reaches its stored unlock value, with
// the configuration's remote defaults and with the built-in values; a gold world never; the
// last world of the order as coming soon.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/HomeScene.h"
#include "services/Config.h"
#include "services/SaveManager.h"
#include "ui/HomePanel.h"

namespace {

using hometest::HomeScene;

class WorldState : public HomeScene {};

// The remote-configuration service holding nothing but its registered defaults.
std::optional<std::string> RemoteDefault(const std::string& key) {
  for (const auto& [k, v] : Config::RemoteDefaults()) {
    if (k == key) return v;
  }
  return std::nullopt;
}

TEST_F(WorldState, TheSecondWorldOpensWhenTheFirstWorldsSavedLevelReachesItsThreshold) {
  struct Case {
    const char* configuration;
    bool remoteDefaults;  // applied as the loading screen applies them; else built-in values
    int threshold;        // the second world's unlock value under that configuration
  };
  const Case cases[] = {{"remote defaults", true, 20}, {"built-in values", false, 15}};
  for (const Case& c : cases) {
    Config::ResetToDefaults();
    if (c.remoteDefaults) {
      Config::SetRemoteConfigValues(RemoteDefault);
    } else {
      Config::SetRemoteConfigValues([](const std::string&) { return std::nullopt; });
    }
    SaveManager::CopyUnlockWorlds();
    ASSERT_EQ(SaveManager::GetUnlockWorldType(), "l") << c.configuration;
    // The second world's own saved level is what its Play shows.
    SaveManager::SetLevel(1, 4);
    struct Step {
      int firstWorldLevel;
      const char* set;
    };
    const Step steps[] = {{c.threshold - 1, "locked"}, {c.threshold, "play"},
                          {c.threshold + 10, "play"}};
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(c.configuration) + ", first world on level " +
                   std::to_string(s.firstWorldLevel));
      SaveManager::SetLevel(0, s.firstWorldLevel);
      OpenWorld(1);
      EXPECT_EQ(ShownSet(), s.set);
      EXPECT_EQ(Shown(hometest::kSound), std::string(s.set) == "play")
          << "sound and customizer only for a world the player can play";
      if (std::string(s.set) == "play") {
        EXPECT_EQ(TextAt(hometest::kPlay + "/Label"), "LEVEL 4");
      }
    }
  }
}

TEST_F(WorldState, WithoutALevelUnlockTheSecondWorldStaysLockedWhateverTheProgressAndGold) {
  struct Case {
    std::optional<std::string> type;  // stored unlock type of order index 1; none: absent
    const char* what;
  };
  const Case cases[] = {{std::string("g"), "gold"}, {std::string(""), "empty"},
                        {std::nullopt, "never written"}, {std::string("L"), "capital L"}};
  for (const Case& c : cases) {
    Config::ResetToDefaults();
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryStore>());  // nothing stored
    if (c.type) SaveManager::SetUnlockWorldType(1, *c.type);
    SaveManager::SetUnlockWorldValue(1, 10);
    for (const int gold : {0, 10, 100000}) {
      SCOPED_TRACE(std::string(c.what) + ", gold " + std::to_string(gold));
      SaveManager::SetGoldCount(gold);
      SaveManager::SetLevel(0, 500);
      OpenWorld(1);
      EXPECT_EQ(ShownSet(), "locked");
    }
  }
}

TEST_F(WorldState, TheFirstWorldAndTheTestWorldAreOpenTheLastIsComingSoonTheRestLocked) {
  struct Case {
    std::vector<int> order;
    int orderIndex;
    const char* set;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5}, 0, "play"},         {{1, 2, 3, 4, 5}, 2, "locked"},
      {{1, 2, 3, 4, 5}, 3, "locked"},       {{1, 2, 3, 4, 5}, 4, "coming soon"},
      {{1, 2, 3, 4, 5}, 5, "play"},         {{2, 1, 5, 4, 3}, 4, "coming soon"},
      {{3, 1, 2}, 2, "coming soon"},        {{3, 1, 2}, 0, "play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("order index " + std::to_string(c.orderIndex) + " of " +
                 std::to_string(c.order.size()));
    Config::ResetToDefaults();
    Config::worldsOrder = c.order;
    // Rich players far on everywhere: only the order decides these worlds.
    StoreUnlockLists();
    SaveManager::SetGoldCount(100000);
    for (int i = 0; i < 6; ++i) SaveManager::SetLevel(i, 30);
    OpenWorld(c.orderIndex);
    EXPECT_EQ(ShownSet(), c.set);
    EXPECT_EQ(Shown(hometest::kNext), true) << "every world offers the arrows";
    EXPECT_EQ(Shown(hometest::kPrevious), true);
  }
}

TEST_F(WorldState, TheArrowsFadeInLateOnTheFirstHomeScreenOfARunAndAtOnceLater) {
  Config::WorldOrderIndex(0);
  ASSERT_TRUE(world().LoadScene(Config::WorldID()));
  Frames(2);
  auto arrows = [] { return GroupAlpha(HomePanel::instance->worldChangeButtons.get()); };
  Seconds(2.25f);
  EXPECT_FLOAT_EQ(arrows(), 0.0f) << "the first time they wait 2.3 s";
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(arrows(), 1.0f) << "then fade for 0.5 s";
  EXPECT_TRUE(HomePanel::worldChangeButtonsShowed);

  ASSERT_TRUE(world().LoadScene(Config::WorldID()));
  Frames(2);
  EXPECT_FLOAT_EQ(arrows(), 1.0f) << "a later home screen of the run shows them at once";
}

}  // namespace
