// The advert steps the backend hears, against a server of the tests on 127.0.0.1: each
// impression, click and watched video as one report of its type and action, and nothing more
// for a video closed early. Reports go at once, each on its own, so they may arrive in any order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/ads/AdSystemBuilder.h"
#include "content/ads/HouseAdsBuilder.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/ui/RectTransform.h"
#include "services/AdSystem.h"
#include "services/Api.h"
#include "services_online/OnlineTest.h"
#include "services_online/ScriptedServer.h"
#include "ui/HouseAds.h"

namespace {

using onlinetest::Answer;
using onlinetest::Request;

// Plays real adverts by tapping through the house provider while a scripted server collects what
// Api sends, then compares the collected reports as a sorted list. The fixture sets up the screen
// and the engine systems, and its helpers move the game on by whole frames. The order matters:
// settings first, then Api, then the house adverts, and AdSystem last.
class AdReportsOnlineTest : public onlinetest::OnlineTest {
 protected:
  AdReportsOnlineTest() {
    engine::Screen::Set(1080, 1920);
    engine::AddEngineSystems(*engineInstance, nullptr);
  }

  bool Tap(const std::string& path) {
    engine::GameObject* object = engineInstance->Find(path);
    // Nothing is queued for a missing or inactive object, so an ASSERT_TRUE around Tap also checks
    // that the button is on screen at that moment.
    if (!object || !object->activeInHierarchy()) return false;
    const engine::Rect r = object->GetComponent<engine::RectTransform>()->screenRect();
    // The middle of the rectangle: x 100 with width 200 gives 300 - 100 = 200.
    const glm::vec2 point{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::Input::QueuePointerDown(0, point);
    Frames(1);
    engine::Input::QueuePointerUp(0, point);
    Frames(2);
    return true;
  }
  // Sixty frames to the second; 0.5 gives 30 frames, and the cast drops any fraction.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f)); }
};

TEST_F(AdReportsOnlineTest, EachImpressionClickAndWatchedVideoIsReportedOnce) {
  onlinetest::ScriptedServer server([](const Request& r) {
    if (r.path == "/api/user/hit") {
      return Answer::Json(R"({"success":true,"hash":"h","userID":"u"})");
    }
    return Answer::Json(R"({"success":true})");
  });
  InstallSettings settings = At(server.base());
  settings.adProvider = "house";
  InstallSettings::Set(settings);
  engineInstance->CreateGameObject("Api").AddComponent<Api>();
  ASSERT_TRUE(RunUntilQuiet());  // the device description and the user hit
  content::BuildHouseAds(*engineInstance).loadLatency = 0.0f;
  content::EnsureAdSystem(*engineInstance);
  AdSystem& ads = *AdSystem::instance;
  Frames(2);

  ads.showInterstitial(nullptr);
  Frames(1);
  ASSERT_TRUE(Tap("HouseAds/Canvas/Interstitial/PlayButton"));  // a click closes it too
  Seconds(0.5f);
  ads.ShowRewardedVideo([] {});  // closed early: shown, never completed
  Seconds(1.0f);
  ASSERT_TRUE(Tap("HouseAds/Canvas/Rewarded/CloseButton"));
  Seconds(0.5f);
  ads.ShowRewardedVideo([] {});
  Seconds(5.2f);
  ASSERT_TRUE(Tap("HouseAds/Canvas/Rewarded/Card/CollectButton"));
  ASSERT_TRUE(RunUntilQuiet());

  std::vector<std::pair<std::string, std::string>> reports;
  for (const Request& r : server.received()) {
    if (r.path != "/api/user/ad/action") continue;
    std::string type, action;
    for (const auto& [key, value] : onlinetest::FormFields(r.body)) {
      if (key == "ad_Type") type = value;
      if (key == "action") action = value;
    }
    reports.emplace_back(type, action);
  }
  std::sort(reports.begin(), reports.end());
  using Report = std::pair<std::string, std::string>;
  EXPECT_EQ(reports, (std::vector<Report>{{"interstitial", "clicked"},
                                          {"interstitial", "impression"},
                                          {"rewarded", "completed"},
                                          {"rewarded", "impression"},
                                          {"rewarded", "impression"}}));
}

}  // namespace
