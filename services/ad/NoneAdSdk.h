// The provider of an installation that shows no adverts: nothing ever loads, so every
// interstitial is skipped and every rewarded video is not ready. It never calls a listener.
#pragma once

#include "services/ad/AdSdk.h"

class NoneAdSdk final : public AdSdk {
 public:
  void DisableNetwork(const std::string&) override {}
  void Initialize(const std::string&, AdFormats, bool) override {}
  void DisableLocationPermissionCheck() override {}
  void SetLogLevel(AdLogLevel) override {}
  void SetInterstitialListener(InterstitialListener*) override {}
  void SetRewardedVideoListener(RewardedVideoListener*) override {}
  void SetBannerListener(BannerListener*) override {}
  bool IsLoaded(AdFormat) const override { return false; }
  bool Show(AdFormat) override { return false; }
  void HideBanner() override {}
  void OnResume() override {}
};
