// Rewarded videos through the house card: the reward once per video watched to its end, nothing
// for one closed early or not ready, the close callback for both, and what each step sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsTest.h"
#include "engine/ui/Image.h"

namespace adstest {
namespace {

class RewardedVideoTest : public AdsTest {};

TEST_F(RewardedVideoTest, EachVideoWatchedToItsEndRewardsOnceAndAClosedOneNever) {
  AdSystem& ads = MakeLoaded();
  int rewards = 0;
  int closes = 0;
  struct Step {
    const char* how;
    bool watch;          // to its end, then Collect; else the cross after 2 s
    int rewardsAfter;
    int closesAfter;
  };
  const Step steps[] = {{"watched", true, 1, 0},
                        {"closed early", false, 1, 1},
                        {"watched again", true, 2, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.how);
    ASSERT_TRUE(ads.sdk()->IsLoaded(AdFormat::RewardedVideo));
    ads.ShowRewardedVideo([&rewards] { ++rewards; }, [&closes] { ++closes; });
    Frames(1);
    ASSERT_TRUE(Active(kRewarded));
    if (s.watch) {
      Seconds(4.9f);
      EXPECT_FALSE(Active(kCollect));  // not before the end
      Seconds(0.2f);
      ASSERT_TRUE(Active(kCollect));
      EXPECT_EQ(rewards, s.rewardsAfter - 1);  // the end alone pays nothing: closing does
      ASSERT_TRUE(Tap(kCollect));
    } else {
      Seconds(2.0f);
      ASSERT_TRUE(Tap(kRewardedClose));
    }
    Seconds(1.0f);  // later frames pay nothing more
    EXPECT_FALSE(Active(kRewarded));
    EXPECT_EQ(rewards, s.rewardsAfter);
    EXPECT_EQ(closes, s.closesAfter);
  }
}

TEST_F(RewardedVideoTest, TheCardCountsDownAndEachStepIsSentAndReported) {
  AdSystem& ads = MakeLoaded();
  ads.ShowRewardedVideo([] {});
  Frames(1);
  EXPECT_EQ(engineInstance->time().timeScale, 0.0f);  // the game waits under the card
  Seconds(2.5f);
  auto* bar = engineInstance->Find(std::string(kRewarded) + "/Card/Bar/Fill")
                  ->GetComponent<engine::Image>();
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
  auto* words = engineInstance->Find(std::string(kRewarded) + "/Card/Countdown")
                    ->GetComponent<engine::Text>();
  EXPECT_EQ(words->text(), "Reward in 3 s");
  Seconds(3.0f);
  ASSERT_TRUE(Tap(kCollect));
  Frames(1);
  EXPECT_EQ(engineInstance->time().timeScale, 1.0f);
  EXPECT_EQ(analytics->events,
            (std::vector<std::string>{"rewarded_called", "rewarded_shown", "rewarded_shown",
                                      "rewarded_completed"}));
  EXPECT_TRUE(Logged("Velload onRewardedVideoShown"));
  EXPECT_TRUE(Logged("Velload: onRewardedVideoClosed :True"));
  EXPECT_TRUE(Logged("On Rewarded Shown"));
}

TEST_F(RewardedVideoTest, AVideoNotReadyGrantsNothingAndCallsTheCloseCallbackAtOnce) {
  MakeHouse(30.0f);  // still loading
  AdSystem& ads = MakeAds();
  Frames(2);
  analytics->events.clear();
  int rewards = 0;
  int closes = 0;
  ads.ShowRewardedVideo([&rewards] { ++rewards; }, [&closes] { ++closes; });
  EXPECT_EQ(closes, 1);
  ads.ShowRewardedVideo([&rewards] { ++rewards; });  // as the callers ask: no close callback
  Seconds(1.0f);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(Active(kRewarded));
  EXPECT_EQ(analytics->events,
            (std::vector<std::string>{"rewarded_called", "rewarded_not_loaded", "rewarded_called",
                                      "rewarded_not_loaded"}));
  EXPECT_TRUE(Logged("Velload: Rewarded is not ready"));
}

TEST_F(RewardedVideoTest, ARewardThatAsksForTheNextVideoGetsItsOwnRewardOnly) {
  // The level popup's reward moves on at once; a reward asking for another video must not be
  // paid twice by the notification it runs inside.
  AdSystem& ads = MakeLoaded();
  int first = 0;
  int second = 0;
  ads.ShowRewardedVideo([&] {
    ++first;
    ads.ShowRewardedVideo([&second] { ++second; });
  });
  Frames(1);
  Seconds(5.2f);
  ASSERT_TRUE(Tap(kCollect));
  Seconds(1.0f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace adstest
