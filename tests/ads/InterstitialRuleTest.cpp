// The gap between interstitials: counted from the last attempt that passed it (shown or with
// nothing loaded) or the last watched rewarded video, and at exactly InterAdDelay seconds an
// interstitial may show again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsTest.h"
#include "services/SaveKeys.h"
#include "services/Config.h"

namespace adstest {
namespace {

class InterstitialRuleTest : public AdsTest {
 protected:
  // Shows the interstitial and closes it once its cross comes.
  void ShowAndClose(AdSystem& ads) {
    ads.showInterstitial(nullptr);
    Frames(1);
    ASSERT_TRUE(Active(kInterstitial));
    Seconds(2.1f);
    ASSERT_TRUE(Tap(kInterstitialClose));
    Frames(2);
    ASSERT_FALSE(Active(kInterstitial));
  }
};

TEST_F(InterstitialRuleTest, TheFirstAttemptOfARunShowsAndTheNextWaitsForTheWholeGap) {
  Config::InterAdDelay = 60;
  struct Case {
    double gap;  // s after the attempt that showed
    bool shows;
    const char* said;  // the seconds as the refusal's line gives them
  };
  const Case cases[] = {{0.0, false, "0"}, {30.0, false, "30"}, {59.999, false, "59.999"},
                        {60.0, true, nullptr}};
  AdSystem& ads = MakeLoaded();
  // The run's first attempt passes: its clock starts an hour back.
  EXPECT_DOUBLE_EQ(AdSystem::previousAdShowStartTime, clock.now - 3600.0);
  for (const Case& c : cases) {
    SCOPED_TRACE("gap " + std::to_string(c.gap));
    ShowAndClose(ads);
    Seconds(0.5f);  // the next one loads
    analytics->events.clear();
    log.lines.clear();
    const double shownAt = AdSystem::previousAdShowStartTime;
    clock.now += c.gap;
    int skipped = 0;
    ads.showInterstitial([&skipped] { ++skipped; });
    Frames(2);
    EXPECT_EQ(Active(kInterstitial), c.shows);
    EXPECT_EQ(skipped, 1);  // at once when refused, by the shown notification otherwise
    if (c.shows) {
      EXPECT_EQ(analytics->events,
                (std::vector<std::string>{"interstitial_called", "interstitial_loaded",
                                          "interstitial_shown"}));
      EXPECT_DOUBLE_EQ(AdSystem::previousAdShowStartTime, clock.now);
      Seconds(2.1f);
      ASSERT_TRUE(Tap(kInterstitialClose));
      Frames(2);
    } else {
      // Refused: nothing is sent and the attempt time stays.
      EXPECT_TRUE(analytics->events.empty());
      EXPECT_TRUE(Logged(std::string("Inter hasn't shown previos ad has shown just ") + c.said +
                         " seconds before"));
      EXPECT_DOUBLE_EQ(AdSystem::previousAdShowStartTime, shownAt);
    }
    clock.now += 3600.0;
  }
}

TEST_F(InterstitialRuleTest, AnAttemptWithNothingLoadedStillRenewsTheAttemptTime) {
  Config::InterAdDelay = 60;
  MakeHouse(0.0f, 1.0f);  // every load fails
  AdSystem& ads = MakeAds();
  Frames(2);
  analytics->events.clear();

  int skipped = 0;
  ads.showInterstitial([&skipped] { ++skipped; });
  EXPECT_EQ(skipped, 1);  // at once: no advert to wait for
  EXPECT_EQ(analytics->events,
            (std::vector<std::string>{"interstitial_called", "interstitial_not_loaded"}));
  EXPECT_TRUE(Logged("Velload: Inter not loaded"));
  EXPECT_DOUBLE_EQ(AdSystem::previousAdShowStartTime, clock.now);

  analytics->events.clear();
  clock.now += 59.5;
  ads.showInterstitial([&skipped] { ++skipped; });
  EXPECT_EQ(skipped, 2);
  EXPECT_TRUE(analytics->events.empty());  // refused by the gap, not even tried

  clock.now += 0.5;
  ads.showInterstitial(nullptr);
  EXPECT_EQ(Count("interstitial_called"), 1);
}

TEST_F(InterstitialRuleTest, AWatchedRewardedVideoBlocksInterstitialsAndACancelledOneDoesNot) {
  Config::InterAdDelay = 60;
  struct Case {
    const char* how;
    bool watched;
  };
  const Case cases[] = {{"watched to its end", true}, {"closed early", false}};
  AdSystem& ads = MakeLoaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    clock.now += 3600.0;  // well past any earlier gap
    ads.ShowRewardedVideo([] {});
    Frames(1);
    ASSERT_TRUE(Active(kRewarded));
    if (c.watched) {
      Seconds(5.2f);
      ASSERT_TRUE(Tap(kCollect));
    } else {
      Seconds(1.0f);
      ASSERT_TRUE(Tap(kRewardedClose));
    }
    Frames(2);
    ASSERT_FALSE(Active(kRewarded));
    Seconds(1.0f);  // the next interstitial loads again

    analytics->events.clear();
    clock.now += 30.0;
    ads.showInterstitial(nullptr);
    Frames(1);
    EXPECT_EQ(Active(kInterstitial), !c.watched);
    EXPECT_EQ(Count("interstitial_called"), c.watched ? 0 : 1);
    if (Active(kInterstitial)) {
      Seconds(2.1f);
      ASSERT_TRUE(Tap(kInterstitialClose));
      Frames(2);
    }
  }
}

TEST_F(InterstitialRuleTest, TheCrossComesAfterTwoSecondsAndTheGameStandsStillUnderTheAdvert) {
  AdSystem& ads = MakeLoaded();
  engineInstance->time().timeScale = 1.0f;
  ads.showInterstitial(nullptr);
  Frames(1);
  ASSERT_TRUE(Active(kInterstitial));
  EXPECT_EQ(engineInstance->time().timeScale, 0.0f);
  EXPECT_FALSE(Active(kInterstitialClose));
  // A tap where the cross will be closes nothing before it shows.
  Seconds(1.5f);
  TapAt({1080.0f - 36.0f - 55.0f, 1920.0f - 36.0f - 55.0f});
  EXPECT_TRUE(Active(kInterstitial));
  Seconds(0.5f);
  ASSERT_TRUE(Active(kInterstitialClose));
  ASSERT_TRUE(Tap(kInterstitialClose));
  Frames(1);
  EXPECT_FALSE(Active(kInterstitial));
  EXPECT_EQ(engineInstance->time().timeScale, 1.0f);
  EXPECT_TRUE(Logged("Velload: onInterstitialClosed"));
}

TEST_F(InterstitialRuleTest, EachInterstitialPromotesWhatThePlayerCanOpenAndPlayTakesThemThere) {
  // Forest, then Water (which opens by Forest's level), then three worlds never open.
  struct Case {
    const char* what;
    int playing;       // order index
    int forestLevel;   // the first world's saved level
    const char* name;  // what each interstitial promotes
    const char* play;  // its button
  };
  const Case cases[] = {
      {"nothing else open yet: the wardrobe", 0, 3, "WARDROBE", "DRESS UP"},
      {"Water open: Water, never a locked world", 0, 20, "WATER", "PLAY NOW"},
      {"playing Water: Forest", 1, 20, "FOREST", "PLAY NOW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Config::InterAdDelay = 0;
    Config::worldsOrder = {2, 1, 5, 4, 3};
    store().SetString(SaveKeys::UnlockWorldType(1), "l");
    store().SetInt(SaveKeys::UnlockWorldValue(1), 15);
    store().SetInt(SaveKeys::CurrentLevel(0), c.forestLevel);
    Config::WorldOrderIndex(c.playing);
    AdSystem& ads = AdSystem::instance ? *AdSystem::instance : MakeLoaded();
    for (int i = 0; i < 3; ++i) {
      ads.showInterstitial(nullptr);
      Frames(1);
      ASSERT_TRUE(Active(kInterstitial));
      auto text = [this](const std::string& part) {
        return engineInstance->Find(std::string(kInterstitial) + part)
            ->GetComponent<engine::Text>()
            ->text();
      };
      EXPECT_EQ(text("/WorldName"), c.name);
      EXPECT_EQ(text("/PlayButton/Label"), c.play);
      Seconds(2.1f);
      ASSERT_TRUE(Tap(kInterstitialClose));
      Seconds(0.5f);
    }
  }
  // PLAY NOW closes the advert at once and sets off for the promoted world (playing Water,
  // Forest: order index 0).
  AdSystem& ads = *AdSystem::instance;
  ads.showInterstitial(nullptr);
  Frames(1);
  ASSERT_TRUE(Tap(std::string(kInterstitial) + "/PlayButton"));
  Frames(2);
  EXPECT_FALSE(Active(kInterstitial));
  EXPECT_EQ(Config::WorldOrderIndex(), 0);
  EXPECT_EQ(Count("interstitial_clicked"), 1);
}

}  // namespace
}  // namespace adstest
