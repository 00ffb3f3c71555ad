// The advertising manager, kept across scenes: starts the installation's advert provider once,
// decides whether an interstitial may show (at least InterAdDelay seconds after the last
// attempt that passed the gap or the last watched rewarded video), runs the rewarded video
// with its caller's reward, shows and hides the banner, and reports what the provider tells it
// to analytics (NimbrelManager) and the backend (Api). The reward is granted once per video
// watched to its end; a video closed early or not ready grants nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/ad/AdSdk.h"

class AdSystem : public engine::Component,
                 public InterstitialListener,
                 public RewardedVideoListener,
                 public BannerListener {
 public:
  static engine::Ref<AdSystem> instance;

  // The network the mediation leaves out at start.
  static constexpr const char* kDisabledNetwork = "adcolony";

  std::function<void()> rewardedCallback;       // the reward of the video in progress
  std::function<void()> rewardedCloseCallback;  // no video ready, or closed before its end
  std::function<void()> interstitialShownInlineCallback;  // the interstitial shown or skipped
  bool debug = false;         // designer-set: write the advert log lines
  bool isInitilized = false;  // the provider has been started

  // Seconds on AdClock of the last interstitial attempt that passed the gap, or of the last
  // watched rewarded video; each run starts an hour back from its first instance's creation.
  static double previousAdShowStartTime;

  ~AdSystem() override;

  // Registers (a duplicate destroys its object), survives scene loads, starts the run's clock.
  void Awake() override;
  // The first time: Init.
  void OnEnable() override;
  void OnDestroy() override;

  // Starts the provider named by InstallSettings::adProvider with its key and the player's
  // consent answer; once per instance.
  void Init();
  // The application came back to the front.
  void OnApplicationFocus(bool hasFocus) override;

  // Virtual so that a stand-in advert layer (a test's) can take the calls.
  virtual void showInterstitial(std::function<void()> callback = nullptr);
  virtual void ShowRewardedVideo(std::function<void()> rewardedCallback,
                                 std::function<void()> rewardedCloseCallback = nullptr);
  // The banner under the in-game buttons: on while they show, off while they hide.
  virtual void startBanner();
  virtual void hideBanner();

  // The provider started by Init (null before); not for keeping.
  AdSdk* sdk() const { return sdk_.get(); }

  // --- provider notifications
  void OnInterstitialLoaded(bool isPrecache) override;
  void OnInterstitialFailedToLoad() override;
  void OnInterstitialShown() override;
  void OnInterstitialClosed() override;
  void OnInterstitialClicked() override;
  void OnInterstitialExpired() override;
  void OnRewardedVideoLoaded(bool isPrecache) override;
  void OnRewardedVideoFailedToLoad() override;
  void OnRewardedVideoShown() override;
  void OnRewardedVideoFinished(double amount, const std::string& currency) override;
  void OnRewardedVideoClosed(bool finished) override;
  void OnRewardedVideoExpired() override;
  void OnBannerLoaded(bool isPrecache) override;
  void OnBannerFailedToLoad() override;
  void OnBannerShown() override;
  void OnBannerClicked() override;
  void OnBannerExpired() override;

 private:
  void Debug(const std::string& line) const;
  static void Event(const std::string& name);
  static void Report(const std::string& adType, const std::string& action);

  std::unique_ptr<AdSdk> sdk_;
};
