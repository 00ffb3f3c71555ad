// The level popup's rewarded Next with the game's own adverts, through taps: a video closed
// early pays nothing and leaves the popup waiting, one watched to its end pays one gold and
// moves on, once.
#include <gtest/gtest.h>

#include <string>

#include "content/ads/AdSystemBuilder.h"
#include "content/ads/HouseAdsBuilder.h"
#include "content/popups/LevelPopupBuilder.h"
#include "content/popups/PopupManagerBuilder.h"
#include "gameui/GameUiTestSupport.h"
#include "services/AdSystem.h"
#include "services/InstallSettings.h"
#include "ui/GoldManager.h"
#include "ui/HouseAds.h"
#include "ui/levelPopup.h"

namespace {

constexpr const char* kRewardedNext = "Canvas/LevelPopup/NextRewardedButton";

class LevelPopupRewardTest : public gameui::GameUiTest {
 protected:
  LevelPopupRewardTest() : previousSettings_(InstallSettings::Current()) {}
  ~LevelPopupRewardTest() override {
    engineInstance.reset();
    InstallSettings::Set(previousSettings_);
  }
  void SetUp() override {
    MakeLevels();
    content::BuildPopupManager(world());
    content::BuildLevelPopup(world(), MakeCanvas());
    content::BuildHouseAds(world()).loadLatency = 0.0f;
    InstallSettings settings = InstallSettings::Defaults();
    settings.adProvider = "house";
    InstallSettings::Set(settings);
    content::EnsureAdSystem(world());
    Frames(2);
    popup = levelPopup::instance.get();
    ASSERT_NE(popup, nullptr);
  }

  levelPopup* popup = nullptr;

 private:
  InstallSettings previousSettings_;
};

TEST_F(LevelPopupRewardTest, OnlyAVideoWatchedToItsEndPaysTheGoldAndMovesOn) {
  popup->OpenPopup(2, 0.0f);
  Seconds(2.2f);

  ASSERT_TRUE(Tap(kRewardedNext));
  ASSERT_TRUE(HouseAds::instance->isShowing(AdFormat::RewardedVideo));
  Seconds(2.0f);
  ASSERT_TRUE(Tap("HouseAds/Canvas/Rewarded/CloseButton"));
  Seconds(1.0f);
  EXPECT_EQ(GoldManager::GoldCount(), 0);
  EXPECT_FALSE(popup->nextTaken());

  ASSERT_TRUE(Tap(kRewardedNext));
  Seconds(5.2f);
  EXPECT_EQ(GoldManager::GoldCount(), 0);  // the end alone pays nothing: closing does
  ASSERT_TRUE(Tap("HouseAds/Canvas/Rewarded/Card/CollectButton"));
  Seconds(1.0f);
  EXPECT_EQ(GoldManager::GoldCount(), 1);
  EXPECT_TRUE(popup->nextTaken());
  Seconds(3.0f);
  EXPECT_EQ(GoldManager::GoldCount(), 1);
}

}  // namespace
