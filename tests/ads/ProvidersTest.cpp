// The providers: "none" never has an advert; the house adverts load after their latency, fail
// the share they are told to (the same loads for the same seed), show the banner, take the
// consent answer and keep nothing about the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/AdsTest.h"
#include "engine/core/Random.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/SaveKeys.h"
#include "services/ad/AdProviders.h"

namespace adstest {
namespace {

// Drives the ad system with one provider at a time and judges it by what comes out: callbacks run,
// analytics events recorded, log lines and which advert objects are active. Where house adverts
// are used, they are made first, with their latency and failure share, and the ad system after
// them. Time moves only through Seconds and Frames, and a notification may need one more frame
// before its event is counted. Two tests repeat their scene in a loop and build a new engine for
// each round, so no adverts or recorded events carry over.
class ProvidersTest : public AdsTest {};

TEST_F(ProvidersTest, TheNoneProviderLeavesEveryRequestOnTheNotLoadedPath) {
  AdSystem& ads = MakeAds("none");
  Seconds(5.0f);
  int skipped = 0;
  int rewards = 0;
  int closes = 0;
  ads.showInterstitial([&skipped] { ++skipped; });
  ads.ShowRewardedVideo([&rewards] { ++rewards; }, [&closes] { ++closes; });
  ads.startBanner();
  Seconds(1.0f);
  ads.hideBanner();
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(rewards, 0);
  // The close callback runs even though no video appeared, so a caller waiting on it can go on.
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(engineInstance->Find("HouseAds"), nullptr);  // nothing of ours is drawn
  // The whole list is compared, so it also proves that starting and hiding the banner sent no
  // event.
  EXPECT_EQ(analytics->events,
            (std::vector<std::string>{"interstitial_called", "interstitial_not_loaded",
                                      "rewarded_called", "rewarded_not_loaded"}));
}

TEST_F(ProvidersTest, AProviderTheBuildDoesNotKnowIsLoggedAndShowsNothing) {
  AdSystem& ads = MakeAds("elsewhere");
  int skipped = 0;
  ads.showInterstitial([&skipped] { ++skipped; });
  EXPECT_EQ(skipped, 1);
  bool said = false;
  for (const std::string& line : log.Texts(engine::LogType::Warning)) {
    // Other warnings may be logged too, so one matching line anywhere is enough.
    said = said || line.find("no advert provider \"elsewhere\"") != std::string::npos;
  }
  EXPECT_TRUE(said);
}

TEST_F(ProvidersTest, HouseAdvertsLoadAfterTheirLatency) {
  HouseAds& house = MakeHouse(1.5f);
  MakeAds();
  Seconds(1.4f);
  for (const AdFormat format :
       {AdFormat::Interstitial, AdFormat::RewardedVideo, AdFormat::Banner}) {
    EXPECT_FALSE(house.IsLoaded(format));
  }
  EXPECT_TRUE(analytics->events.empty());
  // 1.4 s was just short of the 1.5 s latency; this brings the total to 1.6 s, just past it.
  Seconds(0.2f);
  for (const AdFormat format :
       {AdFormat::Interstitial, AdFormat::RewardedVideo, AdFormat::Banner}) {
    EXPECT_TRUE(house.IsLoaded(format));
  }
  Frames(1);  // heard the frame after
  EXPECT_EQ(Count("interstitial_loaded"), 1);
  EXPECT_EQ(Count("banner_loaded"), 1);
  EXPECT_TRUE(Logged("Velload: onInterstitialLoaded"));
  EXPECT_TRUE(Logged("On Interstitial Loaded"));
}

TEST_F(ProvidersTest, HouseAdvertsFailTheShareTheyAreToldAndTheSameSeedFailsTheSameLoads) {
  const float shares[] = {0.0f, 0.5f, 1.0f};
  for (const float share : shares) {
    SCOPED_TRACE("share " + std::to_string(share));
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
      engine::InstanceRegistry::ResetAll();
      engineInstance = std::make_unique<engine::Engine>();
      engine::AddEngineSystems(*engineInstance, nullptr);
      // The old recorder belonged to the engine just replaced, so the pointer must be set again
      // before any event is counted.
      analytics = &engineInstance->CreateGameObject("NimbrelManager")
                       .AddComponent<RecordingAnalytics>();
      // Seeded before the house adverts exist, so both runs draw the same numbers from their first
      // load on.
      engine::Random::InitState(7);
      HouseAds& house = MakeHouse(0.5f, share);
      // With latency, retry and expiry all 0.5 s, a load takes about 1 s per round whether it
      // fails or succeeds, so the count stays near 40 for every share.
      house.retryDelay = 0.5f;
      house.expireAfter = 0.5f;  // a loaded advert goes stale and loads again
      MakeAds();
      Seconds(40.0f);  // about 40 loads of each format, each ending loaded or failed
      runs.push_back(analytics->events);
      for (const char* format : {"interstitial", "banner"}) {
        SCOPED_TRACE(format);
        const int failed = Count(std::string(format) + "_failed");
        const int loads = failed + Count(std::string(format) + "_loaded");
        EXPECT_GE(loads, 38);
        EXPECT_LE(loads, 40);
        // The share is random, so it gets a margin: at share 0.5 and 40 loads, 12 to 28 may fail.
        // At share 0 both bounds are 0, so a single failure breaks the test.
        EXPECT_GE(failed, static_cast<int>(share * 0.6f * static_cast<float>(loads)));
        EXPECT_LE(failed, static_cast<int>(std::ceil(std::min(1.0f, share * 1.4f) *
                                                     static_cast<float>(loads))));
      }
      if (share >= 1.0f) {
        EXPECT_GE(Count("rewarded_failed"), 38);
      }
      if (share <= 0.0f) {
        EXPECT_EQ(Count("rewarded_failed"), 0);
      }
    }
    // Equal lists mean the same outcomes in the same order, not just equal totals.
    EXPECT_EQ(runs[0], runs[1]);
  }
}

TEST_F(ProvidersTest, TheBannerShowsOnceLoadedAndHidesAndItsTapIsAClick) {
  MakeHouse(1.0f);
  AdSystem& ads = MakeAds();
  ads.startBanner();  // asked for before it loaded: it shows once it has
  Seconds(0.5f);
  EXPECT_FALSE(Active(kBanner));
  Seconds(0.6f);
  EXPECT_TRUE(Active(kBanner));
  Frames(1);
  EXPECT_EQ(Count("banner_shown"), 1);
  ASSERT_TRUE(Tap(kBanner));
  Frames(1);
  EXPECT_EQ(Count("banner_clicked"), 1);
  EXPECT_TRUE(Logged("Velload: onBannerClicked"));
  ads.hideBanner();
  EXPECT_FALSE(Active(kBanner));
  ads.startBanner();
  // Two frames are far less than the 1 s latency, so the banner must come back without waiting for
  // a new load.
  Frames(2);
  EXPECT_TRUE(Active(kBanner));
  EXPECT_EQ(Count("banner_shown"), 2);
}

TEST_F(ProvidersTest, TheConsentAnswerIsPassedAndTheHouseAdvertsKeepNothingEitherWay) {
  struct Case {
    const char* stored;  // result_gdpr_sdk, or none
    bool consent;
  };
  // No stored answer counts as a refusal, just like a stored 0.
  const Case cases[] = {{nullptr, false}, {"0", false}, {"1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    engine::InstanceRegistry::ResetAll();
    engineInstance = std::make_unique<engine::Engine>();
    engine::AddEngineSystems(*engineInstance, nullptr);
    analytics = &engineInstance->CreateGameObject("NimbrelManager")
                     .AddComponent<RecordingAnalytics>();
    auto fresh = std::make_unique<engine::MemoryStore>();
    if (c.stored) fresh->SetInt(SaveKeys::resultGdprSdk, std::stoi(c.stored));
    auto previous = engine::PlayerPrefs::SetStore(std::move(fresh));
    // Taken after the consent answer is stored but before any advert code runs, so a key added by
    // either the house adverts or the ad system would show.
    const std::vector<std::string> before = engine::PlayerPrefs::Store().Keys();

    HouseAds& house = MakeHouse();
    AdSystem& ads = MakeAds();
    EXPECT_TRUE(house.initialized());
    EXPECT_EQ(house.consent(), c.consent);
    // Every format shown, clicked and closed.
    Frames(2);
    ads.startBanner();
    Frames(2);
    ASSERT_TRUE(Tap(kBanner));
    ads.showInterstitial(nullptr);
    Frames(1);
    ASSERT_TRUE(Tap(std::string(kInterstitial) + "/PlayButton"));
    Frames(2);
    EXPECT_FALSE(Active(kInterstitial)) << "the click closes it";
    ads.ShowRewardedVideo([] {});
    // The video lasts 5 s and Collect appears only at its end.
    Seconds(5.2f);
    ASSERT_TRUE(Tap(kCollect));
    Frames(2);
    EXPECT_EQ(engine::PlayerPrefs::Store().Keys(), before);
    engine::PlayerPrefs::SetStore(std::move(previous));
  }
}

TEST_F(ProvidersTest, AnAdSystemThatGoesFirstIsNoLongerCalledByTheHouseAdverts) {
  MakeHouse();
  AdSystem& ads = MakeAds();
  Frames(2);
  ads.ShowRewardedVideo([] {});
  Frames(1);
  // The ad system goes while the card is still up, with its close notification yet to come.
  engineInstance->Destroy(ads.gameObject());
  Frames(1);
  // The card still closes, and its closed notification finds nobody to call.
  Seconds(5.2f);
  ASSERT_TRUE(Tap(kCollect));
  Frames(2);
  EXPECT_FALSE(Active(kRewarded));
  // Showing the card stopped game time at scale 0; closing it must leave the game running even
  // with the ad system gone.
  EXPECT_EQ(engineInstance->time().timeScale, 1.0f);
}

}  // namespace
}  // namespace adstest
