// The level-complete popup through a player's taps: its opening time, the world's last level,
// Next with the interstitial, the wait for the next board and the flight, repeated taps, the
// rewarded Next and the rating.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/popups/LevelPopupBuilder.h"
#include "content/popups/PopupManagerBuilder.h"
#include "content/world/SceneHooks.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameui/GameUiTestSupport.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "services/Config.h"
#include "ui/GoldManager.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/RateLevelPanel.h"
#include "ui/levelPopup.h"

namespace {

using gameui::kMessage;

using gameui::CountingAds;
using gameui::RecordingApi;

constexpr const char* kNext = "Canvas/LevelPopup/NextButton";
constexpr const char* kRewarded = "Canvas/LevelPopup/NextRewardedButton";
std::string RateButton(int rate) {
  return "Canvas/LevelPopup/Line/RatePanel/Rate" + std::to_string(rate);
}

class LevelPopupTest : public gameui::GameUiTest {
 protected:
  void SetUp() override {
    levels = &MakeLevels();
    ads = &MakeKept<CountingAds>("AdSystem");
    api = &MakeKept<RecordingApi>("Api");
    content::BuildPopupManager(world());
    content::BuildLevelPopup(world(), MakeCanvas());
    Frames(1);
    popup = levelPopup::instance.get();
    ASSERT_NE(popup, nullptr);
    lastLevel = levels->LevelCount(Config::WorldOrderIndex()) - 1;
    ASSERT_GT(lastLevel, 10) << "the built-in world needs a few levels for these cases";
  }

  // Opens for a level with no delay and waits until its buttons are in.
  void OpenFully(int level) {
    popup->OpenPopup(level, 0.0f);
    Seconds(2.2f);
    ASSERT_FLOAT_EQ(GroupAlpha(popup->nextButton.get()), 1.0f);
  }
  // Lets a Next run to its end: the next board is there, the popup closes.
  void FinishNext() {
    levels->isNextLevelLoaded = true;
    Seconds(4.0f);
    ASSERT_FALSE(popup->isOpen());
  }
  std::string MessageText(const std::string& child) const {
    engine::GameObject* object = engineInstance->Find(std::string(kMessage) + "/Holder/" + child);
    auto* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }

  // The camera and a board beyond the current one, for the flight Next starts.
  CameraManager& MakeCameraAndBoard() {
    engine::GameObject& cam = world().CreateGameObject("Main Camera");
    cam.AddComponent<engine::Camera>();
    auto& camera = cam.AddComponent<CameraManager>();
    content::WireCameraHooks(camera);
    engine::GameObject& board = world().CreateGameObject("BoardManager");
    auto& manager = board.AddComponent<BoardManager>();
    manager.SetEnabled(false);  // no start scene: only its size and holder are read
    engine::GameObject& holder = world().CreateGameObject("LevelHolder");
    holder.transform().SetPosition({12.0f, 0.0f, 4.0f});
    manager.levelHolder = &holder;
    manager.boardSize = Cell{4, 5};
    return camera;
  }

  LevelManager* levels = nullptr;
  CountingAds* ads = nullptr;
  RecordingApi* api = nullptr;
  levelPopup* popup = nullptr;
  int lastLevel = 0;
};

TEST_F(LevelPopupTest, NextButtonsAreFullyVisibleTwoSecondsAfterTheDelay) {
  popup->OpenPopup(3, 2.5f);
  EXPECT_TRUE(popup->isOpen());
  EXPECT_EQ(popup->LevelText->text(), "LEVEL 3");

  Seconds(2.4f);  // still in its delay: the frame has not begun to grow, the dimmer is clear
  EXPECT_EQ(popup->lineRect->sizeDelta(), glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(popup->backGroundImage->color().w, 0.0f);

  Seconds(1.5f);  // 3.9 s: turned, widening; the buttons come only after that
  EXPECT_EQ(world().Find(kNext), nullptr);

  Seconds(0.4f);  // 4.3 s: fading in
  const float partial = GroupAlpha(popup->nextButton.get());
  EXPECT_GT(partial, 0.0f);
  EXPECT_LT(partial, 1.0f);

  // 4.5 s, and the frame each step of the chain takes to hand on to the next.
  Seconds(0.2f);
  Frames(4);
  EXPECT_FLOAT_EQ(GroupAlpha(popup->nextButton.get()), 1.0f);
  EXPECT_FLOAT_EQ(GroupAlpha(popup->nextRewardedButton.get()), 1.0f);
  EXPECT_EQ(popup->lineRect->sizeDelta(), popup->lineSize);
  const float turn = popup->lineRect->transform().localEulerAngles().z;
  EXPECT_LT(std::min(turn, 360.0f - turn), 0.5f) << turn;
  EXPECT_NEAR(popup->backGroundImage->color().w, 0.4f, 1e-4f);
}

TEST_F(LevelPopupTest, TheWorldsLastLevelShowsWorldCompletedInsteadOfThePopup) {
  struct Case {
    int level;
    bool worldCompleted;
  };
  // The level before the last, the last, and one past it (where the level rests after the
  // world's last board).
  const Case cases[] = {{lastLevel - 1, false}, {lastLevel, true}, {lastLevel + 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    popup->OpenPopup(c.level, 2.5f);
    Frames(2);
    EXPECT_EQ(popup->isOpen(), !c.worldCompleted);
    EXPECT_EQ(PopupManager::instance->OpenCount(), c.worldCompleted ? 1 : 0);
    if (c.worldCompleted) {
      EXPECT_EQ(MessageText("MessageText"), "World Completed!");
      EXPECT_EQ(MessageText("OKButton"), "Go to New World");
      EXPECT_EQ(MessageText("NoButton"), "Go to Home Page");
      Seconds(0.5f);
      ASSERT_TRUE(Tap(std::string(kMessage) + "/Holder/CloseButton"));
      Seconds(0.5f);
      EXPECT_EQ(world().Find(kMessage), nullptr);
    } else {
      EXPECT_EQ(popup->LevelText->text(), "LEVEL " + std::to_string(c.level));
      popup->ClosePopup(0.0f);
      Seconds(4.0f);
      EXPECT_FALSE(popup->isOpen());
    }
  }
}

TEST_F(LevelPopupTest, NextAsksForAnInterstitialFromLevelFourOn) {
  struct Case {
    int level;
    int interstitials;
  };
  const Case cases[] = {{1, 0}, {3, 0}, {4, 1}, {9, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ads->interstitials = 0;
    levels->isNextLevelLoaded = false;
    levels->levelID = c.level;
    OpenFully(c.level);
    ASSERT_TRUE(Tap(kNext));
    EXPECT_EQ(ads->interstitials, c.interstitials);
    FinishNext();
  }
}

TEST_F(LevelPopupTest, NextWaitsForTheNextBoardThenClosesAndFliesToIt) {
  CameraManager& camera = MakeCameraAndBoard();
  for (const bool loadedAtPress : {false, true}) {
    SCOPED_TRACE(loadedAtPress ? "the board was ready" : "the board came later");
    levels->isNextLevelLoaded = loadedAtPress;
    camera.isCameraSendToNewLevel = false;
    camera.isCameraOnTheNewLevel = false;
    OpenFully(2);
    ASSERT_TRUE(Tap(kNext));
    Seconds(1.2f);
    EXPECT_EQ(world().Find(kNext), nullptr) << "the Next buttons fade away at once";
    EXPECT_EQ(world().Find(kRewarded), nullptr);
    if (!loadedAtPress) {
      EXPECT_NEAR(popup->waitingInfoText->color().w, 1.0f, 1e-4f) << "the waiting text shows";
      Seconds(5.0f);
      EXPECT_TRUE(popup->isOpen()) << "it waits for the board as long as it takes";
      EXPECT_FALSE(camera.isCameraSendToNewLevel);
      levels->isNextLevelLoaded = true;
      Frames(2);
    } else {
      EXPECT_FLOAT_EQ(popup->waitingInfoText->color().w, 0.0f);
    }
    EXPECT_TRUE(camera.isCameraSendToNewLevel || camera.isCameraOnTheNewLevel)
        << "the flight to the new board begins as the popup closes";
    Seconds(3.6f);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FLOAT_EQ(popup->waitingInfoText->color().w, 0.0f);
    Seconds(1.0f);  // the flight has landed
  }
}

TEST_F(LevelPopupTest, TappingNextAgainAndAgainRunsItOnceAndPressesDuringTheCloseDoNothing) {
  levels->levelID = 4;  // each Next run asks for one interstitial
  levels->isNextLevelLoaded = true;
  OpenFully(4);
  glm::vec2 next, rewarded;
  ASSERT_TRUE(ScreenPointOf(kNext, next));
  ASSERT_TRUE(ScreenPointOf(kRewarded, rewarded));
  for (int tap = 0; tap < 5; ++tap) TapAt(next);
  TapAt(rewarded);
  popup->NextButton();  // and straight calls, past the buttons' own state
  popup->NextRewardedButton();
  EXPECT_EQ(ads->interstitials, 1);
  EXPECT_EQ(ads->rewardedRequests, 0);

  Seconds(1.0f);  // closing now
  ASSERT_TRUE(popup->isOpen());
  TapAt(next);
  TapAt(rewarded);
  popup->NextButton();
  popup->NextRewardedButton();
  EXPECT_EQ(ads->interstitials, 1);
  EXPECT_EQ(ads->rewardedRequests, 0);
  Seconds(3.0f);
  EXPECT_FALSE(popup->isOpen());
}

TEST_F(LevelPopupTest, RewardedNextPaysOneGoldAndMovesOnOnlyWhenTheVideoIsGranted) {
  for (const bool granted : {false, true}) {
    SCOPED_TRACE(granted ? "granted" : "no video");
    ads->grantRewards = granted;
    ads->interstitials = 0;
    levels->levelID = 5;
    levels->isNextLevelLoaded = false;
    const int goldBefore = GoldManager::GoldCount();
    OpenFully(5);
    ASSERT_TRUE(Tap(kRewarded));
    EXPECT_EQ(GoldManager::GoldCount(), goldBefore + (granted ? 1 : 0));
    EXPECT_EQ(popup->nextTaken(), granted);
    EXPECT_EQ(ads->interstitials, 0) << "a video paid for this Next already";
    Seconds(1.0f);
    EXPECT_EQ(world().Find(kNext) != nullptr, !granted) << "without a video the popup stays";
    if (granted) {
      FinishNext();
    } else {
      popup->ClosePopup(0.0f);
      Seconds(4.0f);
    }
  }
}

TEST_F(LevelPopupTest, WithoutAWatchedVideoTheRewardedNextGrantsNothing) {
  // A bare advert system: its video is not ready, or not watched to its end within the second.
  world().Destroy(ads->gameObject());
  Frames(1);
  MakeKept<AdSystem>("AdSystem");
  OpenFully(2);
  ASSERT_TRUE(Tap(kRewarded));
  Seconds(1.0f);
  EXPECT_EQ(GoldManager::GoldCount(), 0);
  EXPECT_FALSE(popup->nextTaken());
  EXPECT_NE(world().Find(kNext), nullptr);
}

TEST_F(LevelPopupTest, AfterNextTheRatingGoesWithTheNextButtonsAndNeitherRatesNorMovesOnAgain) {
  levels->levelID = 4;  // each Next run asks for one interstitial
  levels->isNextLevelLoaded = false;
  struct Case {
    int framesAfterNext;  // when the rating is pressed
    const char* when;
  };
  const Case cases[] = {{0, "the frame after Next"}, {12, "while it fades"},
                        {45, "after it faded"}};
  int level = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    ads->interstitials = 0;
    OpenFully(++level);
    glm::vec2 rate;
    ASSERT_TRUE(ScreenPointOf(RateButton(2), rate));
    // A second finger already resting on a rating when Next is tapped.
    engine::Input::QueuePointerDown(1, rate);
    Frames(1);
    ASSERT_TRUE(Tap(kNext));
    Frames(c.framesAfterNext);
    engine::Input::QueuePointerUp(1, rate);
    Frames(1);
    TapAt(rate);
    // And the rating's own call, as a stray press would make it.
    popup->ratePanel->GetComponent<RateLevelPanel>()->RateLevel(3);
    EXPECT_TRUE(api->ratings.empty());
    EXPECT_EQ(ads->interstitials, 1) << "Next ran once";
    FinishNext();
    levels->isNextLevelLoaded = false;
  }
}

TEST_F(LevelPopupTest, RatingALevelSendsItOnceAndCountsAsNext) {
  levels->levelID = 4;  // Next asks for an interstitial, so each press of Next is counted
  levels->isNextLevelLoaded = false;
  const int remote5 = levels->getRemoteIDFromLevelIndex(5);
  OpenFully(5);
  ASSERT_TRUE(Tap(RateButton(2)));
  EXPECT_EQ(api->ratings, (std::vector<std::pair<int, int>>{{remote5, 2}}));
  EXPECT_TRUE(popup->nextTaken());
  EXPECT_EQ(ads->interstitials, 1);
  Tap(RateButton(3));  // the rating fades away with the Next buttons
  EXPECT_EQ(api->ratings.size(), 1u);

  // The same level's popup once more: its rating is not sent again, nor is Next pressed.
  OpenFully(5);
  ASSERT_TRUE(Tap(RateButton(1)));
  EXPECT_EQ(api->ratings.size(), 1u);
  EXPECT_FALSE(popup->nextTaken());
  EXPECT_EQ(ads->interstitials, 1);

  // Another level is rated again.
  OpenFully(6);
  ASSERT_TRUE(Tap(RateButton(3)));
  EXPECT_EQ(api->ratings.back(), std::make_pair(levels->getRemoteIDFromLevelIndex(6), 3));
  EXPECT_EQ(ads->interstitials, 2);
  FinishNext();
}

}  // namespace
