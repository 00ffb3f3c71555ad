// The in-game buttons through taps: hidden while busy and shown on arrival with the banner, restart
// and home refused while the panel or the game is busy, the home panel over the level and back,
// both layouts, the test switches and the home button waiting for the character.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "ingame/InGameScene.h"
#include "scene/PlayerManager.h"
#include "services/Config.h"

namespace {

using ingame::kPanel;

class ButtonsPanelTest : public ingame::InGameScene {};

TEST_F(ButtonsPanelTest, HideWhileBusyAndShowOnArrivalWithTheBanner) {
  BuildWithButtons();
  // The start scene hides the buttons at once, their block over them.
  EXPECT_TRUE(panel->isBusy);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
  EXPECT_TRUE(BlockShown());
  const int hiddenBanners = ads->bannersHidden;
  EXPECT_GE(hiddenBanners, 1);

  PlayLevel(2);
  EXPECT_FALSE(panel->isBusy);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
  EXPECT_FALSE(BlockShown()) << "the block goes once the fade is done";
  EXPECT_EQ(ads->bannersStarted, 1);
  EXPECT_TRUE(panel->homeButton->activeSelf()) << "no character: nothing to wait for";

  // The progress bar's end glow hides them over 1 s after 0.3 s: busy at once, the block on when
  // the fade starts, the banner off.
  panel->HideButtonsPanel(1.0f, 0.3f);
  EXPECT_TRUE(panel->isBusy);
  EXPECT_EQ(ads->bannersHidden, hiddenBanners + 1);
  Seconds(0.2f);
  EXPECT_FALSE(BlockShown());
  Seconds(0.2f);
  EXPECT_TRUE(BlockShown());
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);

  // A show while a hide is still fading wins: the late hide does not finish over it.
  panel->HideButtonsPanel(1.0f, 0.3f);
  panel->ShowButtonsPanel(1.0f, 0.0f);
  Seconds(1.5f);
  EXPECT_FALSE(panel->isBusy);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
  EXPECT_FALSE(BlockShown());
}

TEST_F(ButtonsPanelTest, RestartAndHomeAreRefusedWhileThePanelOrTheGameIsBusy) {
  BuildWithButtons(boardtest::kLevels, true);
  PlayLevel(2);
  int restarts = 0;
  levels->board.restartBoard = [&restarts] { ++restarts; };
  engine::GameObject* background = HomePanel::instance->BackgroundPanel.get();
  ASSERT_NE(background, nullptr);
  ASSERT_FALSE(background->activeSelf());

  struct Case {
    const char* what;
    bool panelHidden;
    bool gameBusy;
  };
  const Case refused[] = {{"panel hidden", true, false}, {"level completing", false, true}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    if (c.panelHidden) {
      panel->HideButtonsPanel(0.0f, 0.0f);
      Frames(1);
    }
    Config::isGameBusy = c.gameBusy;
    // Taps where the buttons are (while hidden the block takes them) and calls from code.
    Tap(GroupedPath("RestartButton"));
    Tap(GroupedPath("HomeButton"));
    panel->Restart();
    panel->ShowHomePanel();
    Seconds(0.6f);
    EXPECT_EQ(restarts, 0);
    EXPECT_FALSE(background->activeSelf()) << "the home panel stayed closed";
    Config::isGameBusy = false;
    panel->ShowButtonsPanel(0.0f, 0.0f);
    Frames(2);
  }

  ASSERT_TRUE(Tap(GroupedPath("RestartButton")));
  EXPECT_EQ(restarts, 1);
  ASSERT_TRUE(Tap(GroupedPath("HomeButton")));
  EXPECT_TRUE(background->activeSelf());
  EXPECT_TRUE(panel->isBusy) << "the buttons hide under the home panel";
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
}

TEST_F(ButtonsPanelTest, TheHomePanelOpensOverTheLevelAndContinueBringsTheButtonsBack) {
  BuildWithButtons(boardtest::kLevels, true);
  PlayLevel(2);
  const std::string buttons = "Canvas/HomePanel/BackgroundPanel/Buttons/";
  ASSERT_TRUE(Tap(GroupedPath("HomeButton")));
  Seconds(0.6f);
  auto* group = HomePanel::instance->BackgroundPanel->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "faded in over 0.5 s";
  engine::GameObject* resume = HomePanel::instance->gameSceneButtons.get();
  engine::GameObject* play = HomePanel::instance->playButton.get();
  ASSERT_NE(resume, nullptr);
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(resume->activeInHierarchy()) << "Continue over a running level";
  EXPECT_FALSE(play->activeInHierarchy());
  Seconds(0.5f);

  const int banners = ads->bannersStarted;
  ASSERT_TRUE(Tap(buttons + "ContinueButton"));
  EXPECT_GE(ads->bannersStarted, banners + 1);
  Seconds(0.6f);
  EXPECT_FALSE(HomePanel::instance->BackgroundPanel->activeSelf());
  EXPECT_FALSE(HomePanel::instance->isBusy);
  EXPECT_FALSE(panel->isBusy) << "the buttons show again once the panel has closed";
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
  int restarts = 0;
  levels->board.restartBoard = [&restarts] { ++restarts; };
  EXPECT_TRUE(Tap(GroupedPath("RestartButton")));
  EXPECT_EQ(restarts, 1);
}

TEST_F(ButtonsPanelTest, BothLayoutsPlaceTheButtonsInTheirGroups) {
  struct Placed {
    const char* button;  // the object's name
    const char* group;   // its parent's
    glm::vec2 position;
  };
  struct Case {
    const char* layout;
    bool hintOnTheRight;
    std::vector<Placed> placed;
    float handTurn;           // degrees about the screen axis
    const char* lastSibling;  // drawn on top of the panel
  };
  const Case cases[] = {
      {"l",
       false,
       {{"HintButton", "ButtonGroup1", {0.0f, 0.0f}},
        {"TutorialHand", "ButtonGroup1", {40.0f, -30.0f}},
        {"RestartButton", "ButtonGroup2", {0.0f, 0.0f}},
        {"HomeButton", "ButtonGroup2", {0.0f, -140.0f}},
        {"ButtonBlock", "ButtonGroup2", {0.0f, -60.0f}}},
       50.0f,
       "TestButtons"},
      {"r",
       true,
       {{"HintButton", "ButtonGroup2", {0.0f, 0.0f}},
        {"TutorialHand", "ButtonGroup2", {-40.0f, -30.0f}},
        {"RestartButton", "ButtonGroup1", {0.0f, 0.0f}},
        {"HomeButton", "ButtonGroup1", {0.0f, -140.0f}},
        {"ButtonBlock", "ButtonGroup1", {0.0f, -60.0f}}},
       -50.0f,
       "ButtonGroup2"},
      // Anything else keeps the designer's layout.
      {"x",
       false,
       {{"HintButton", "ButtonGroup1", {0.0f, 0.0f}},
        {"HomeButton", "ButtonGroup2", {0.0f, -140.0f}}},
       50.0f,
       "TestButtons"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    Config::hintButtonPosition = c.layout;
    BuildWithButtons();
    ASSERT_TRUE(panel);
    const engine::GameObject* parts[] = {panel->hintButton.get(), panel->TutorialHand.get(),
                                         panel->restartButton.get(), panel->homeButton.get(),
                                         panel->buttonBlock.get()};
    for (const Placed& p : c.placed) {
      SCOPED_TRACE(p.button);
      // Found among the panel's parts: the hand and the block are hidden, so not by path.
      const engine::GameObject* object = nullptr;
      for (const engine::GameObject* part : parts) {
        if (part && part->name == p.button) object = part;
      }
      ASSERT_NE(object, nullptr);
      ASSERT_NE(object->transform().parent(), nullptr);
      EXPECT_EQ(object->transform().parent()->gameObject().name, p.group);
      EXPECT_EQ(object->GetComponent<engine::RectTransform>()->anchoredPosition(), p.position);
    }
    const float turn = panel->TutorialHand->transform().localEulerAngles().z;
    EXPECT_NEAR(std::fmod(turn + 360.0f, 360.0f), std::fmod(c.handTurn + 360.0f, 360.0f), 0.01f);
    engine::Transform& root = world().Find(kPanel)->transform();
    EXPECT_EQ(root.GetChild(root.childCount() - 1)->gameObject().name, c.lastSibling);
    if (std::string(c.layout) == "r") {
      EXPECT_EQ(root.GetChild(root.childCount() - 2)->gameObject().name, "TutorialBackground");
    }

    // The hint button sits on its side of the screen, and a tap there reaches it.
    PlayLevel(3);
    glm::vec2 hint;
    ASSERT_TRUE(ScreenPointOf(HintPath(), hint));
    EXPECT_EQ(hint.x > 540.0f, c.hintOnTheRight);
    const int requests = ads->rewardedRequests;
    ASSERT_TRUE(Tap(HintPath()));
    EXPECT_EQ(ads->rewardedRequests, requests + 1);
    NewRun();
  }
}

TEST_F(ButtonsPanelTest, TheTestSwitchesShowOnlyInATestBuildOnceUnlocked) {
  for (const bool isTest : {true, false}) {
    SCOPED_TRACE(isTest);
    Config::isTest = isTest;
    BuildWithButtons();
    EXPECT_FALSE(panel->testButtons->activeSelf()) << "hidden until the home panel unlocks it";
    panel->testButtonActivate(true);
    EXPECT_TRUE(panel->testButtons->activeSelf());
    EXPECT_EQ(panel->speedUpButton->activeSelf(), isTest);
    EXPECT_EQ(panel->testOnOffButton->activeSelf(), isTest);
    NewRun();
  }
}

TEST_F(ButtonsPanelTest, TheHomeButtonWaitsForTheCharacterOnTheStart) {
  BuildWithButtons();
  auto& player = world().CreateGameObject("Player").AddComponent<PlayerManager>();
  player.onStartPoint = false;
  panel->ShowButtonsPanel(1.0f, 0.0f);
  Seconds(1.5f);
  EXPECT_FALSE(panel->homeButton->activeSelf());
  EXPECT_TRUE(panel->restartButton->activeSelf());
  player.onStartPoint = true;
  Frames(2);
  EXPECT_TRUE(panel->homeButton->activeSelf());
}

}  // namespace
