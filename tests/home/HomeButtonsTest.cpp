// The home screen's other buttons through taps: the locked world's popup and its texts, the
// sound switch and what it stores, the hidden ten-tap triggers, and the test navigation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/InputField.h"
#include "home/HomeScene.h"
#include "scene/SoundManager.h"
#include "services/Config.h"
#include "services/SaveManager.h"
#include "ui/ButtonsPanel.h"
#include "ui/HomePanel.h"

namespace {

using hometest::HomeScene;

constexpr const char* kPopup = "Canvas/LockedPopup";
constexpr const char* kUnlockText = "Canvas/LockedPopup/Holder/UnlockText";

// Adds nothing to HomeScene. It only gives these tests their own suite name.
class HomeButtons : public HomeScene {};

// Each case stores an unlock type and value, reopens the world and compares the whole popup text,
// markup included. Type "g" gives the gem wording and "l" the level wording. An empty type falls
// back to the level wording, so a world with nothing stored reads LEVEL 0.
TEST_F(HomeButtons, TheLockedButtonOpensThePopupWithWhatOpensTheWorld) {
  struct Case {
    int orderIndex;
    const char* type;
    int value;
    const char* text;
  };
  const Case cases[] = {
      {1, "l", 20, "COMPLETE <color=#D9CA1C>LEVEL 20</color> TO UNLOCK NEW WORLD"},
      {1, "g", 75, "COLLECT <color=#D9CA1C>75</color> <sprite=\"gem\" index=0> TO UNLOCK NEW WORLD"},
      {2, "g", 200,
       "COLLECT <color=#D9CA1C>200</color> <sprite=\"gem\" index=0> TO UNLOCK NEW WORLD"},
      {3, "l", 50, "COMPLETE <color=#D9CA1C>LEVEL 50</color> TO UNLOCK NEW WORLD"},
      {3, "", 0, "COMPLETE <color=#D9CA1C>LEVEL 0</color> TO UNLOCK NEW WORLD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("order index " + std::to_string(c.orderIndex) + ", type \"" + c.type + "\"");
    SaveManager::SetUnlockWorldType(c.orderIndex, c.type);
    SaveManager::SetUnlockWorldValue(c.orderIndex, c.value);
    // Another world's value must not leak in: only the current world's slot counts.
    SaveManager::SetUnlockWorldValue(c.orderIndex + 1, 999);
    OpenWorld(c.orderIndex);
    ASSERT_EQ(ShownSet(), "locked");
    EXPECT_FALSE(Shown(kPopup));
    // Emptied just before the tap, because the check below compares the whole list and must see
    // this tap's event alone.
    analytics->events.clear();
    ASSERT_TRUE(Tap(hometest::kLocked));
    ASSERT_TRUE(Shown(kPopup));
    EXPECT_EQ(TextAt(kUnlockText), c.text);
    EXPECT_EQ(analytics->events, std::vector<std::string>{"ComingSoonClicked"});
    for (const char* button : {"OKButton", "CloseButton"}) {
      ASSERT_TRUE(Tap(std::string(kPopup) + "/Holder/" + button)) << button;
      EXPECT_FALSE(Shown(kPopup)) << button;
      // Opens the popup again so that CloseButton has something to close. After the last button it
      // stays open, and the next case's OpenWorld has to bring up a scene with it hidden.
      ASSERT_TRUE(Tap(hometest::kLocked));
    }
  }
}

TEST_F(HomeButtons, TheSoundSwitchShowsStoresAndPlaysWhatItSays) {
  const std::string on = hometest::kSound + "/On";
  const std::string off = hometest::kSound + "/Off";
  // Looks the instance up on every call, so it still reads the current SoundManager after the
  // second OpenWorld below.
  auto music = [] { return SoundManager::instance->backgroundMusic->isPlaying(); };

  OpenWorld(0);
  EXPECT_TRUE(Shown(on));
  EXPECT_FALSE(Shown(off));
  EXPECT_TRUE(music());
  struct Step {
    bool on;
  };
  // The sound starts on and each tap flips it. The odd number of steps matters: the third leaves
  // it off, which is the state the reopened home screen is checked against.
  for (const Step s : {Step{false}, Step{true}, Step{false}}) {
    SCOPED_TRACE(s.on ? "switched on" : "switched off");
    ASSERT_TRUE(Tap(hometest::kSound));
    EXPECT_EQ(Shown(on), s.on);
    EXPECT_EQ(Shown(off), !s.on);
    EXPECT_EQ(store().GetInt("soundStatus"), s.on ? 1 : 0);
    EXPECT_EQ(music(), s.on);
  }

  // A home screen opened with the sound off shows it off and starts no music.
  OpenWorld(0);
  EXPECT_FALSE(Shown(on));
  EXPECT_TRUE(Shown(off));
  EXPECT_FALSE(music());
}

TEST_F(HomeButtons, TenTapsOnTheHiddenTriggersOpenTheTestWorldAndTheTestButton) {
  const std::string testButtons = "Canvas/ButtonsPanel/TestButtons";
  OpenWorld(0);
  ASSERT_FALSE(Shown(testButtons));
  // The two triggers are tapped in turn, nine times each. If they shared one count, it would reach
  // ten in the fifth round and the checks after the loop would fail.
  for (int tap = 1; tap <= 9; ++tap) {
    ASSERT_TRUE(Tap(hometest::kTestPanelTrigger));
    ASSERT_TRUE(Tap(hometest::kTestSceneTrigger));
  }
  // Gives a scene change time to happen, so that one wrongly started by the ninth tap would show
  // in the checks below.
  Frames(2);
  EXPECT_FALSE(Shown(testButtons)) << "nine taps do nothing";
  EXPECT_EQ(Config::WorldOrderIndex(), 0);
  EXPECT_EQ(world().activeScene().buildIndex, Config::worldsOrder[0]);

  // The panel trigger gets its tenth tap first, since the tenth on the scene trigger leaves this
  // home screen for the test world.
  ASSERT_TRUE(Tap(hometest::kTestPanelTrigger));
  EXPECT_TRUE(Shown(testButtons)) << "the tenth shows the in-game test button";
  EXPECT_EQ(HomePanel::instance->testCounter, 0) << "and counting starts again";

  ASSERT_TRUE(Tap(hometest::kTestSceneTrigger));
  Frames(2);
  EXPECT_EQ(Config::WorldOrderIndex(), Config::testWorldOrderIndex);
  EXPECT_EQ(world().activeScene().buildIndex, Config::testWorldID);
  EXPECT_EQ(world().activeScene().name, "TestScene");
}

TEST_F(HomeButtons, TestNavigationJumpsToALevelAndWrapsAtTheWorldsEnds) {
  OpenWorld(0);
  // Level numbers start at 1 and LevelCount is one more than the highest. With a count of 51, last
  // is 50: next from 50 gives 1, and previous from 1 gives 50.
  const int last = levels->LevelCount(0) - 1;
  // With only two levels, the case going next from 2 would wrap to 1 instead of reaching 3.
  ASSERT_GT(last, 2);
  struct Case {
    const char* how;
    int from;          // LevelManager::levelID before
    std::string typed;  // GotoLevel's field
    int saved;         // the level saved and started; 0: nothing started
  };
  // GotoLevel's field takes a level's remoteID, not its number in the world. Typing the remoteID
  // of level 2 must therefore save 2, while one belonging to the world at order index 1 is refused
  // here.
  const std::string secondID = std::to_string(levels->FindLevel(0, 2)->remoteID);
  const std::string otherWorldsID = std::to_string(levels->FindLevel(1, 1)->remoteID);
  const Case cases[] = {
      {"next", last, "", 1},        {"next", 2, "", 3},          {"previous", 1, "", last},
      {"previous", 2, "", 1},       {"goto", 5, secondID, 2},    {"goto", 5, "abc", 0},
      {"goto", 5, "", 0},           {"goto", 5, otherWorldsID, 0}, {"goto", 5, "999999", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " from " + std::to_string(c.from) + " \"" + c.typed + "\"");
    OpenWorld(0);
    HomePanel& home = *HomePanel::instance;
    home.isLoadLevelStarted = true;  // a level was started from this home screen before
    // Level 7 has to survive a refused goto. The completed flag set next has to be cleared
    // whenever a level does start.
    SaveManager::SetLevel(0, 7);
    SaveManager::SetWorldCompleted(0, true);
    // Set after OpenWorld and different from the saved level, to show which one the navigation
    // steps from: next from 2 must give 3, not 8.
    levels->levelID = c.from;
    // As a std::string, the comparisons below test the text and not the pointers.
    const std::string how = c.how;
    if (how == "next") home.GotoNextLevel();
    if (how == "previous") home.GotoPreviousLevel();
    if (how == "goto") {
      home.inputField->SetText(c.typed);
      home.GotoLevel();
    }
    EXPECT_TRUE(home.logoPopup->isLogoOpened);
    if (c.saved == 0) {
      EXPECT_FALSE(home.isLoadLevelStarted) << "only the flags change";
      EXPECT_EQ(SaveManager::GetLevel(0), 7);
      continue;
    }
    EXPECT_EQ(SaveManager::GetLevel(0), c.saved);
    EXPECT_TRUE(home.isLoadLevelStarted) << "and it starts, in a world played to its end too";
    EXPECT_FALSE(SaveManager::GetWorldCompleted(0));
  }
}

TEST_F(HomeButtons, OverARunningLevelContinueTakesPlaysPlaceAndTheCustomizerStaysHome) {
  const std::string customize = hometest::kButtons + "SubButtons/CustomizeButton";
  OpenWorld(0);
  struct Case {
    bool overLevel;
    const char* set;
  };
  // The running-level case comes first, so the second pass also proves that the continue set gives
  // way to play and the customizer button comes back.
  for (const Case c : {Case{true, "continue"}, Case{false, "play"}}) {
    SCOPED_TRACE(c.overLevel ? "over a level" : "over the home board");
    HomePanel::instance->isBusy = false;
    HomePanel::instance->ShowHomePanel(c.overLevel, 0.5f);
    // Runs past the 0.5 given to ShowHomePanel, so the background's alpha is read once it has
    // settled at 1.
    Seconds(0.6f);
    EXPECT_EQ(ShownSet(), c.set);
    EXPECT_EQ(Shown(customize), !c.overLevel);
    EXPECT_TRUE(Shown(hometest::kSound));
    EXPECT_FLOAT_EQ(GroupAlpha(HomePanel::instance->BackgroundPanel.get()), 1.0f);
  }
}

TEST_F(HomeButtons, TheTestPanelsSwitchesReachTheScenesSettings) {
  const std::string panel = "Canvas/TestTools/TestPanel/";
  OpenWorld(0);
  ASSERT_FALSE(Shown(panel + "FpsCounterButton")) << "hidden until asked for";
  HomePanel::instance->TestModeOnOff();  // as the in-game test button does
  ASSERT_TRUE(Shown(panel + "FpsCounterButton"));

  // The frame-rate counter reads the frames of real time twice a second.
  ASSERT_TRUE(Tap(panel + "FpsCounterButton"));
  Seconds(1.0f);
  EXPECT_EQ(TextAt("Canvas/TestTools/FpsText"), "60 FPS");
  ASSERT_TRUE(Tap(panel + "FpsCounterButton"));
  EXPECT_FALSE(Shown("Canvas/TestTools/FpsText"));

  struct Case {
    const char* button;
    std::string after;  // what the switch then says
  };
  auto vsync = [this] { return TextAt("Canvas/TestTools/TestPanel/VsycButton/Label"); };
  // Reads the engine's time scale itself, not a label. The cast to int makes 10.0 read as "10", to
  // match the table.
  auto speed = [] { return std::to_string(static_cast<int>(engine::Time::timeScale())); };
  // The order counts, as each tap starts from the state the one before it left. Both switches are
  // tapped twice, which ends with vsync off and time back at normal speed.
  const Case cases[] = {{"VsycButton", "Vscy On"}, {"VsycButton", "Vscy Off"},
                        {"TimeSpeedButton", "10"}, {"TimeSpeedButton", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(Tap(panel + c.button));
    EXPECT_EQ(std::string(c.button) == "VsycButton" ? vsync() : speed(), c.after);
  }
  // Checks the engine setting behind the switch, where the loop compared only its label.
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);

  ASSERT_TRUE(Tap(panel + "CloseButton"));
  EXPECT_FALSE(Shown(panel + "FpsCounterButton"));
}

}  // namespace
