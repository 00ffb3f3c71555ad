// The advertising layer. With no advert layer yet there is never an advert: an interstitial is
// skipped and a rewarded video grants nothing.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AdSystem : public engine::Component {
 public:
  static engine::Ref<AdSystem> instance;
  void Awake() override;
  // Virtual so that a stand-in advert layer (a test's, a later SDK's) can take the calls.
  virtual void showInterstitial(std::function<void()> callback = nullptr);
  virtual void ShowRewardedVideo(std::function<void()> rewardedCallback,
                                 std::function<void()> rewardedCloseCallback = nullptr);
  // The banner under the in-game buttons: on while they show, off while they hide.
  virtual void startBanner();
  virtual void hideBanner();
};
