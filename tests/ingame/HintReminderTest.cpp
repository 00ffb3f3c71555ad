// The hint button and its reminder through taps: the pulse at the reminder's time and its stop, a
// paid hint that suppresses it until the next board, the hint tutorial of the first world (once per
// install, its free hint tapped or given after 10 s), and hidden buttons that remind nobody and
// start no tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ingame/InGameScene.h"
#include "services/Config.h"
#include "ui/HouseAds.h"
#include "services/SaveKeys.h"
#include "services/SaveManager.h"

namespace {

class HintReminderTest : public ingame::InGameScene {
 protected:
  // The reminder's time counted from the arrival at the board.
  void UntilReminder(float after) {
    Seconds(static_cast<float>(Config::hintRemintTime) - 2.5f + after);
  }
  glm::vec4 IconColor() const {
    auto* icon =
        panel->hintButton->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    return icon ? icon->color() : glm::vec4(-1.0f);
  }
  bool Sent(const std::string& event) const {
    return std::find(analytics->events.begin(), analytics->events.end(), event) !=
           analytics->events.end();
  }
  bool TutorialOnScreen() const {
    return panel->isTutorialHint && panel->TutorialBackground->activeSelf() &&
           panel->TutorialHand->activeSelf();
  }
};

TEST_F(HintReminderTest, ThePulseStartsAtTheReminderTimeAndAHintTapStopsIt) {
  BuildWithButtons(ingame::SmallWorlds());
  PlayLevel(3);  // past the drag tutorial, whose own hint would count as taken
  UntilReminder(-0.2f);
  EXPECT_FALSE(panel->isReminding());
  EXPECT_FLOAT_EQ(HintScale(), 1.0f);
  Seconds(0.4f);
  EXPECT_TRUE(panel->isReminding());
  Seconds(0.55f);  // 0.3 s delay, then halfway up
  EXPECT_GT(HintScale(), 1.05f);
  EXPECT_GT(IconColor().z, 0.3f) << "the bulb whitens";

  // A tap asks for a video (none is granted here) and settles the button in 0.1 s.
  ASSERT_TRUE(Tap(HintPath()));
  EXPECT_FALSE(panel->isReminding());
  EXPECT_EQ(ads->rewardedRequests, 1);
  Seconds(0.2f);
  EXPECT_NEAR(HintScale(), 1.0f, 1e-4f);
  EXPECT_NEAR(IconColor().z, ButtonsPanel::kHintIconColor.z, 1e-3f);
  EXPECT_EQ(HintsShown(), 0) << "no video granted, no hint";
  EXPECT_FALSE(Sent("hint_used"));
  EXPECT_TRUE(api->hintsUsed.empty());
  Seconds(30.0f);
  EXPECT_FALSE(panel->isReminding()) << "one reminder a board";
}

TEST_F(HintReminderTest, APaidHintSuppressesThePulseUntilTheNextBoard) {
  BuildWithButtons(ingame::SmallWorlds());
  PlayLevel(3);
  ads->grantRewards = true;
  ASSERT_TRUE(Tap(HintPath()));
  EXPECT_EQ(HintsShown(), 1);
  EXPECT_TRUE(Sent("hint_used"));
  EXPECT_EQ(api->hintsUsed, std::vector<int>{103}) << "the level's remote id";
  UntilReminder(1.0f);
  EXPECT_FALSE(panel->isReminding());

  // Each board counts from zero again.
  ArriveAt(4, 2.5f);
  UntilReminder(1.0f);
  EXPECT_TRUE(panel->isReminding());

  // Without an advert layer the button gives nothing.
  world().Destroy(ads->gameObject());
  Frames(1);
  ASSERT_TRUE(Tap(HintPath()));
  EXPECT_FALSE(panel->isReminding());
  EXPECT_EQ(HintsShown(), 0) << "the new board starts without hints";
}

TEST_F(HintReminderTest, AHintPaidForWhileThePiecesRiseIsShownAsTheyUnlock) {
  // The button takes taps before the pieces unlock, and the video stops the clock: the reward
  // comes while they are still locked, and the hint must wait for them rather than be lost.
  houseAds = true;
  BuildWithButtons(ingame::SmallWorlds());
  ArriveAt(3, 0.4f);  // past the drag tutorial, whose own hint would count; unlocked at 1.5 s
  ASSERT_TRUE(Piece(0).isUnmovable);
  ASSERT_TRUE(Tap(HintPath()));
  ASSERT_TRUE(HouseAds::instance->isShowing(AdFormat::RewardedVideo));
  Seconds(5.2f);
  ASSERT_TRUE(Tap("HouseAds/Canvas/Rewarded/Card/CollectButton"));
  Frames(2);
  EXPECT_TRUE(Sent("hint_used"));
  EXPECT_EQ(api->hintsUsed, std::vector<int>{103});
  EXPECT_EQ(HintsShown(), 0) << "the pieces are still locked";
  ASSERT_TRUE(Piece(0).isUnmovable);
  int frames = 0;
  while (Piece(0).isUnmovable && frames++ < 120) Frames(1);
  ASSERT_FALSE(Piece(0).isUnmovable);
  Frames(1);
  EXPECT_EQ(HintsShown(), 1) << "shown as soon as the pieces unlock";
  ASSERT_FALSE(HintManager::instance->hintObjectList.empty());
  EXPECT_TRUE(HintManager::instance->hintObjectList.front()->activeInHierarchy());
  Seconds(2.0f);
  EXPECT_EQ(HintsShown(), 1) << "one reward, one hint";
}

TEST_F(HintReminderTest, OnlyTheFirstWorldFromLevelFiveStartsTheHintTutorial) {
  struct Case {
    int orderIndex;
    int level;
    bool tutorial;
  };
  const Case cases[] = {{0, 4, false}, {0, 5, true}, {0, 6, true}, {1, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.orderIndex) + "/" + std::to_string(c.level));
    store().SetInt(SaveKeys::isShowTutorialUsed, 0);
    Config::WorldOrderIndex(c.orderIndex);
    BuildWithButtons(ingame::SmallWorlds());
    PlayLevel(c.level);
    UntilReminder(0.5f);
    EXPECT_EQ(TutorialOnScreen(), c.tutorial);
    EXPECT_EQ(SaveManager::GetIsShowTutorialUsed(), c.tutorial) << "stored as it shows";
    EXPECT_TRUE(panel->isReminding()) << "the pulse comes either way";
    NewRun();
  }
}

TEST_F(HintReminderTest, TheHintTutorialShowsOncePerInstallAndGivesItsHintAfterTenSeconds) {
  BuildWithButtons(ingame::SmallWorlds());
  PlayLevel(5);
  UntilReminder(0.5f);
  ASSERT_TRUE(TutorialOnScreen());
  Seconds(ButtonsPanel::kHintTutorialSeconds - 1.0f);  // 0.5 s before its hint
  EXPECT_TRUE(TutorialOnScreen());
  EXPECT_EQ(HintsShown(), 0);
  Seconds(1.0f);
  EXPECT_FALSE(TutorialOnScreen());
  EXPECT_FALSE(panel->TutorialBackground->activeSelf());
  EXPECT_EQ(HintsShown(), 1) << "the free hint came by itself";
  EXPECT_FALSE(panel->isReminding());
  EXPECT_EQ(ads->rewardedRequests, 0);
  EXPECT_FALSE(Sent("hint_used"));

  // The next run of the game, on the same saved state: the pulse, no tutorial.
  NewRun();
  BuildWithButtons(ingame::SmallWorlds());
  PlayLevel(5);
  UntilReminder(0.5f);
  EXPECT_TRUE(panel->isReminding());
  EXPECT_FALSE(TutorialOnScreen());
  EXPECT_FALSE(panel->TutorialBackground->activeSelf());
}

TEST_F(HintReminderTest, ATapDuringTheHintTutorialGivesOneFreeHint) {
  BuildWithButtons(ingame::SmallWorlds());
  ads->grantRewards = true;  // a video would be granted: the tutorial asks for none
  PlayLevel(5);
  UntilReminder(0.5f);
  ASSERT_TRUE(TutorialOnScreen());
  ASSERT_TRUE(Tap(HintPath()));
  EXPECT_TRUE(panel->tutorialHintClicked);
  EXPECT_FALSE(TutorialOnScreen());
  EXPECT_EQ(HintsShown(), 1);
  EXPECT_EQ(ads->rewardedRequests, 0);
  EXPECT_FALSE(Sent("hint_used"));
  EXPECT_TRUE(api->hintsUsed.empty());
  Seconds(ButtonsPanel::kHintTutorialSeconds + 1.0f);
  EXPECT_EQ(HintsShown(), 1) << "the tutorial's own hint does not come on top";

  // The next tap is an ordinary paid hint.
  ASSERT_TRUE(Tap(HintPath()));
  EXPECT_EQ(ads->rewardedRequests, 1);
  EXPECT_EQ(HintsShown(), 2);
  EXPECT_TRUE(Sent("hint_used"));
}

// Over the home panel, under the progress bar's end glow or while a level completes, nobody sees
// the hint button: its reminder must not pulse, nor spend the once-per-install tutorial.
TEST_F(HintReminderTest, HiddenButtonsRemindNobodyAndStartNoTutorial) {
  enum class Hide { HomePanel, EndGlow, LevelCompleting };
  const std::pair<Hide, const char*> cases[] = {{Hide::HomePanel, "home panel"},
                                                {Hide::EndGlow, "progress bar's end glow"},
                                                {Hide::LevelCompleting, "level completing"}};
  for (const auto& [hide, what] : cases) {
    SCOPED_TRACE(what);
    BuildWithButtons(ingame::SmallWorlds(), true);
    PlayLevel(5);
    switch (hide) {
      case Hide::HomePanel:
        ASSERT_TRUE(Tap(GroupedPath("HomeButton")));
        break;
      case Hide::EndGlow:
        panel->HideButtonsPanel(1.0f, 0.3f);
        break;
      case Hide::LevelCompleting:
        Config::isGameBusy = true;
        break;
    }
    UntilReminder(ButtonsPanel::kHintTutorialSeconds + 1.0f);
    EXPECT_FALSE(panel->isReminding());
    EXPECT_FALSE(panel->isTutorialHint);
    EXPECT_FALSE(panel->TutorialBackground->activeSelf());
    EXPECT_FALSE(SaveManager::GetIsShowTutorialUsed()) << "the tutorial is still to come";
    EXPECT_EQ(HintsShown(), 0);
    Config::isGameBusy = false;
    NewRun();
  }
}

TEST_F(HintReminderTest, HidingTheButtonsEndsTheHintTutorialWithoutItsHint) {
  BuildWithButtons(ingame::SmallWorlds(), true);
  PlayLevel(5);
  UntilReminder(0.5f);
  ASSERT_TRUE(TutorialOnScreen());
  // The home panel opens over the level (its button lies under the darkening, so from code).
  HomePanel::instance->ShowHomePanel(true, 0.5f);
  EXPECT_FALSE(TutorialOnScreen());
  EXPECT_FALSE(panel->isReminding());
  Seconds(ButtonsPanel::kHintTutorialSeconds + 1.0f);
  EXPECT_EQ(HintsShown(), 0) << "no hint under the home panel";
  EXPECT_TRUE(SaveManager::GetIsShowTutorialUsed()) << "it was shown";
}

}  // namespace
