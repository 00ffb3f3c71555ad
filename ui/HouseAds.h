// Our own adverts, shown by the "house" provider on a canvas above every other: a full-screen
// interstitial promoting another world, whose close button comes after closeDelay; a rewarded
// video as a full-screen card with a countdown bar, where closing before its end cancels; and
// a banner strip at the bottom. Each format loads for loadLatency seconds and fails a share of
// its loads (failShare, drawn from engine::Random), so every notification of an advert SDK
// happens in play. While a full-screen advert shows, the game under it stands still, as it does
// on a phone when an advert takes the screen. It keeps nothing about the player, whatever the
// consent answer: no key is written, nothing leaves the game.
//
// The look is built by content/ads, which sets the parts below and wires the buttons to the
// taps. Timings run on the unscaled clock.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/ad/AdSdk.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class HouseAds : public engine::Component, public AdSdk {
 public:
  static engine::Ref<HouseAds> instance;

  // Designer-set timings, in s of unscaled time, and the share of loads that fail (0 to 1).
  float loadLatency = 1.0f;
  float failShare = 0.0f;
  float retryDelay = 10.0f;    // after a failed load
  float expireAfter = 1800.0f;  // a loaded advert nobody asked for goes stale
  float closeDelay = 2.0f;      // before the interstitial's close button shows
  float rewardedDuration = 5.0f;
  double rewardAmount = 1.0;
  std::string rewardCurrency = "gold";

  // Parts built by content/ads; not owned: the engine owns every object.
  engine::GameObject* interstitial = nullptr;       // the full-screen promotion
  engine::GameObject* interstitialClose = nullptr;  // its close button
  engine::Text* interstitialWait = nullptr;         // the seconds until the close button
  engine::GameObject* rewarded = nullptr;           // the full-screen card
  engine::Image* rewardedBar = nullptr;             // filled as the video plays
  engine::Text* rewardedTitle = nullptr;
  engine::Text* rewardedCountdown = nullptr;        // "Reward in 5 s", then "Reward earned"
  engine::GameObject* rewardedClose = nullptr;      // the cross: before the end it cancels
  engine::GameObject* rewardedCollect = nullptr;    // shown at the end: closes with the reward
  engine::GameObject* banner = nullptr;             // the strip at the bottom
  // Fills the interstitial for what it promotes: an open world (world ID 1 to 5), or with 0
  // the wardrobe, when no other world is open yet.
  std::function<void(int worldID)> promote;

  // Taps, wired to the buttons by content/ads. A click on the interstitial closes it and takes
  // the player to what it promotes; the banner promotes the wardrobe and takes them there.
  void CloseInterstitial();
  void ClickInterstitial();
  void CloseRewarded();  // the cross or, after the end, collect
  void ClickBanner();

  // What shows and what was passed at the start.
  bool isShowing(AdFormat format) const;
  bool initialized() const { return initialized_; }
  bool consent() const { return consent_; }
  // The world the next interstitial promotes: the open worlds of the configured order after
  // the current one in turn, never the current world, a locked one or the test world; 0 (the
  // wardrobe) when no other world is open.
  int nextPromotedWorld() const;
  // The world (or with 0 the wardrobe) the interstitial on screen promotes.
  int promotedWorld() const { return promotedWorld_; }
  // Opens a world's home screen, or with 0 the wardrobe on the current world's home screen.
  static void TakePlayerTo(int worldID);

  // Registers (a duplicate destroys its object) and survives scene loads.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // --- AdSdk
  void DisableNetwork(const std::string& network) override;
  void Initialize(const std::string& appKey, AdFormats formats, bool consent) override;
  void DisableLocationPermissionCheck() override {}  // it never asks where the player is
  void SetLogLevel(AdLogLevel level) override { logLevel_ = level; }
  void SetInterstitialListener(InterstitialListener* listener) override;
  void SetRewardedVideoListener(RewardedVideoListener* listener) override;
  void SetBannerListener(BannerListener* listener) override;
  bool IsLoaded(AdFormat format) const override;
  bool Show(AdFormat format) override;
  void HideBanner() override;
  void OnResume() override;  // logs that it heard; its loads carry on as they were

 private:
  enum class Load { Idle, Loading, Loaded, Failed };
  struct Slot {
    AdFormat format;
    Load state = Load::Idle;
    float timer = 0.0f;  // s until the load ends (Loading), the retry (Failed), the expiry (Loaded)
  };

  Slot& SlotOf(AdFormat format);
  const Slot& SlotOf(AdFormat format) const;
  void StartLoad(Slot& slot);
  void Advance(Slot& slot, float dt);
  void Notify(std::function<void()> call);  // heard in the next Update
  void Verbose(const std::string& line) const;
  void PauseGame();
  void ResumeGame();
  void ShowBannerStrip();

  std::vector<Slot> slots_{{AdFormat::Interstitial}, {AdFormat::RewardedVideo}, {AdFormat::Banner}};
  std::vector<std::function<void()>> pending_;
  // Not owned: AdSystem, which unsets them before it goes.
  InterstitialListener* interstitialListener_ = nullptr;
  RewardedVideoListener* rewardedListener_ = nullptr;
  BannerListener* bannerListener_ = nullptr;
  AdLogLevel logLevel_ = AdLogLevel::None;
  bool initialized_ = false;
  bool consent_ = false;
  bool interstitialShowing_ = false;
  float interstitialElapsed_ = 0.0f;
  bool rewardedShowing_ = false;
  bool rewardedFinished_ = false;
  float rewardedElapsed_ = 0.0f;
  bool bannerWanted_ = false;
  bool bannerVisible_ = false;
  bool paused_ = false;
  float pausedTimeScale_ = 1.0f;
  int promotions_ = 0;  // interstitials shown, for the world they promote
  int promotedWorld_ = 0;
};
