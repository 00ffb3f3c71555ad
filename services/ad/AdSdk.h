// The advertising SDK as the game sees it: what AdSystem asks of whichever provider the
// installation chose (services/ad/AdProviders.h), and the three kinds of listener a provider
// tells what happened. A provider calls its listeners on the main thread, from its own frame
// work, never from inside the call that asked: a show is heard as shown at its next update.
#pragma once

#include <string>

enum class AdFormat : unsigned {
  Interstitial = 1u,
  Banner = 2u,  // shown as a strip at the bottom of the screen
  RewardedVideo = 4u,
};

// A set of formats: AdFormats(AdFormat::Interstitial) | AdFormat::Banner.
struct AdFormats {
  unsigned bits = 0;
  AdFormats() = default;
  AdFormats(AdFormat format) : bits(static_cast<unsigned>(format)) {}  // NOLINT: a set of one
  AdFormats operator|(AdFormat format) const {
    AdFormats both = *this;
    both.bits |= static_cast<unsigned>(format);
    return both;
  }
  bool Has(AdFormat format) const { return (bits & static_cast<unsigned>(format)) != 0; }
};

enum class AdLogLevel { None, Debug, Verbose };

class InterstitialListener {
 public:
  virtual ~InterstitialListener() = default;
  virtual void OnInterstitialLoaded(bool isPrecache) = 0;
  virtual void OnInterstitialFailedToLoad() = 0;
  virtual void OnInterstitialShown() = 0;
  virtual void OnInterstitialClosed() = 0;
  virtual void OnInterstitialClicked() = 0;
  virtual void OnInterstitialExpired() = 0;
};

class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void OnRewardedVideoLoaded(bool isPrecache) = 0;
  virtual void OnRewardedVideoFailedToLoad() = 0;
  virtual void OnRewardedVideoShown() = 0;
  // The video played to its end; the reward is the provider's `amount` of `currency`.
  virtual void OnRewardedVideoFinished(double amount, const std::string& currency) = 0;
  // Closed after its end (`finished`) or before it.
  virtual void OnRewardedVideoClosed(bool finished) = 0;
  virtual void OnRewardedVideoExpired() = 0;
};

class BannerListener {
 public:
  virtual ~BannerListener() = default;
  virtual void OnBannerLoaded(bool isPrecache) = 0;
  virtual void OnBannerFailedToLoad() = 0;
  virtual void OnBannerShown() = 0;
  virtual void OnBannerClicked() = 0;
  virtual void OnBannerExpired() = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // Leaves an ad network of the mediation out by name (a provider without networks ignores it).
  virtual void DisableNetwork(const std::string& network) = 0;
  // Starts the provider with the installation's application key for `formats`; `consent` is
  // the player's answer to the consent screen (true: adverts may be personalised).
  virtual void Initialize(const std::string& appKey, AdFormats formats, bool consent) = 0;
  virtual void DisableLocationPermissionCheck() = 0;
  virtual void SetLogLevel(AdLogLevel level) = 0;
  // Not owned; null stops the calls. The listener must outlive the provider or be unset.
  virtual void SetInterstitialListener(InterstitialListener* listener) = 0;
  virtual void SetRewardedVideoListener(RewardedVideoListener* listener) = 0;
  virtual void SetBannerListener(BannerListener* listener) = 0;

  virtual bool IsLoaded(AdFormat format) const = 0;
  // Shows a loaded interstitial or rewarded video, or the bottom banner (which shows once it
  // has loaded). False when there is nothing to show.
  virtual bool Show(AdFormat format) = 0;
  virtual void HideBanner() = 0;
  // The application came back to the front.
  virtual void OnResume() = 0;
};
