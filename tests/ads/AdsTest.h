// The advert tests' fixture: a game test with the engine's systems on a 1080 x 1920 screen, a
// hand-set advert clock, the installation's provider chosen per case, an analytics manager that
// keeps the events it is sent, and taps through the real input queue.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/ads/AdSystemBuilder.h"
#include "content/ads/HouseAdsBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTestFixture.h"
#include "services/AdSystem.h"
#include "services/InstallSettings.h"
#include "services/NimbrelManager.h"
#include "services/ad/AdClock.h"
#include "ui/HouseAds.h"

namespace adstest {

// A clock the case moves by hand, so gaps are exact.
class HandClock final : public AdClock {
 public:
  double now = 1000.0;
  double Now() const override { return now; }
};

// An analytics manager that keeps the events' names.
class RecordingAnalytics : public NimbrelManager {
 public:
  std::vector<std::string> events;
  void SendEvent(const std::string& text) override { events.push_back(text); }
};

class AdsTest : public GameTest {
 protected:
  AdsTest() : previousSettings_(InstallSettings::Current()) {
    engine::Screen::Set(1080, 1920);
    engine::AddEngineSystems(*engineInstance, nullptr);
    AdClock::Set(&clock);
    engine::GameObject& object = engineInstance->CreateGameObject("NimbrelManager");
    analytics = &object.AddComponent<RecordingAnalytics>();
  }
  ~AdsTest() override {
    engineInstance.reset();
    AdClock::Set(nullptr);
    InstallSettings::Set(previousSettings_);
  }

  // The house provider made first, so the case's timings hold from its first load.
  HouseAds& MakeHouse(float latency = 0.0f, float failShare = 0.0f) {
    HouseAds& house = content::BuildHouseAds(*engineInstance);
    house.loadLatency = latency;
    house.failShare = failShare;
    return house;
  }
  // The run's AdSystem over the named provider.
  AdSystem& MakeAds(const std::string& provider = "house") {
    InstallSettings settings = InstallSettings::Defaults();
    settings.adProvider = provider;
    InstallSettings::Set(settings);
    content::EnsureAdSystem(*engineInstance);
    EXPECT_TRUE(AdSystem::instance);
    return *AdSystem::instance;
  }
  // The house adverts and the AdSystem with every format loaded.
  AdSystem& MakeLoaded() {
    MakeHouse();
    AdSystem& ads = MakeAds();
    Frames(2);
    analytics->events.clear();
    return ads;
  }

  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

  bool Active(const std::string& path) const {
    engine::GameObject* object = engineInstance->Find(path);
    return object && object->activeInHierarchy();
  }
  // A finger's tap on the middle of an object found by path, down in one frame and up in the
  // next; false (and no tap) when it is not on screen.
  bool Tap(const std::string& path) {
    engine::GameObject* object = engineInstance->Find(path);
    if (!object || !object->activeInHierarchy()) return false;
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::Rect r = rect->screenRect();
    TapAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    return true;
  }
  void TapAt(glm::vec2 point) {
    engine::Input::QueuePointerDown(0, point);
    Frames(1);
    engine::Input::QueuePointerUp(0, point);
    Frames(1);
  }

  int Count(const std::string& event) const {
    return static_cast<int>(std::count(analytics->events.begin(), analytics->events.end(), event));
  }
  bool Logged(const std::string& line) const {
    for (const std::string& text : log.Texts(engine::LogType::Log)) {
      if (text == line) return true;
    }
    return false;
  }

  HandClock clock;
  RecordingAnalytics* analytics = nullptr;  // not owned: the engine owns every object

 private:
  InstallSettings previousSettings_;
};

inline constexpr const char* kInterstitial = "HouseAds/Canvas/Interstitial";
inline constexpr const char* kInterstitialClose = "HouseAds/Canvas/Interstitial/CloseButton";
inline constexpr const char* kRewarded = "HouseAds/Canvas/Rewarded";
inline constexpr const char* kRewardedClose = "HouseAds/Canvas/Rewarded/CloseButton";
inline constexpr const char* kCollect = "HouseAds/Canvas/Rewarded/Card/CollectButton";
inline constexpr const char* kBanner = "HouseAds/Canvas/Banner";

}  // namespace adstest
