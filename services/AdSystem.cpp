// The advertising manager: the provider's start, the interstitial gap, the rewarded flow, the
// banner, and what each provider notification reports.
//
// Sections: lifecycle | interstitials | rewarded videos | banner | notifications | reports
#include "services/AdSystem.h"

#include <locale>
#include <sstream>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/Api.h"
#include "services/Config.h"
#include "services/InstallSettings.h"
#include "services/NimbrelManager.h"
#include "services/SaveKeys.h"
#include "services/ad/AdClock.h"
#include "services/ad/AdProviders.h"

namespace {

// Stands between requests for adverts and the provider held in sdk_. A request stores the caller's
// callbacks, then either hands over to the provider, whose later notification runs them, or runs
// the fallback callback at once. Interstitial attempts and watched rewarded videos write one
// shared timestamp, previousAdShowStartTime, and the interstitial gap is measured from it. Awake
// has to claim the instance before OnEnable starts the provider; while sdk_ is null, requests take
// the not-ready path.
constexpr double kHeadStart = 3600.0;  // s: the first interstitial of a run passes the gap

// Seconds as the log line shows them: up to six significant digits, "." whatever the locale.
std::string Seconds(double s) {
  // The stream's default precision gives the six digits: 12.3456789 is written as 12.3457.
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << s;
  return out.str();
}

}  // namespace

engine::Ref<AdSystem> AdSystem::instance;
double AdSystem::previousAdShowStartTime = -kHeadStart;

// ---------------------------------------------------------------------------------------------
// lifecycle

AdSystem::~AdSystem() = default;

void AdSystem::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  engine().DontDestroyOnLoad(gameObject());
  // Set only after the claim, so a duplicate can't reset a gap that is already running. Created at
  // 100 s, the run starts from -3500, and a request at 102 s sees 3602 s since the last advert.
  previousAdShowStartTime = AdClock::Current().Now() - kHeadStart;
}

void AdSystem::OnEnable() {
  // An instance that lost the claim must not start a second provider.
  if (instance.get() != this) return;
  Init();
}

void AdSystem::OnDestroy() {
  // The provider may be a scene object that outlives this one: it must stop calling back.
  sdk_.reset();
}

void AdSystem::Init() {
  // The flag is set before the work, so disabling and enabling the object again doesn't start
  // another provider.
  if (isInitilized) return;
  isInitilized = true;
  const InstallSettings& settings = InstallSettings::Current();
  sdk_ = AdProviders::Create(settings.adProvider, engine());
  // With no stored answer the default 0 counts as no consent; only a stored 1 gives it.
  const bool consent = engine::PlayerPrefs::GetInt(SaveKeys::resultGdprSdk, 0) == 1;
  sdk_->DisableNetwork(kDisabledNetwork);
  sdk_->Initialize(settings.adAppKey,
                   AdFormats(AdFormat::Interstitial) | AdFormat::Banner | AdFormat::RewardedVideo,
                   consent);
  sdk_->DisableLocationPermissionCheck();
  sdk_->SetLogLevel(AdLogLevel::Verbose);
  sdk_->SetInterstitialListener(this);
  sdk_->SetRewardedVideoListener(this);
  sdk_->SetBannerListener(this);
  Debug("Request Interstitial");
}

void AdSystem::OnApplicationFocus(bool hasFocus) {
  // Focus can change before Init has made the provider, hence the null check. Losing focus is
  // ignored.
  if (hasFocus && sdk_) sdk_->OnResume();
}

// ---------------------------------------------------------------------------------------------
// interstitials

void AdSystem::showInterstitial(std::function<void()> callback) {
  // One callback waits at a time: a new request replaces one that has not run yet.
  interstitialShownInlineCallback = std::move(callback);
  const double now = AdClock::Current().Now();
  const double since = now - previousAdShowStartTime;
  // Inside the gap the caller continues at once and the timestamp stays put, so refused requests
  // don't lengthen the wait. With a delay of 30, a request after 12.5 s is skipped and one after
  // exactly 30 s passes.
  if (since < static_cast<double>(Config::InterAdDelay)) {
    if (interstitialShownInlineCallback) interstitialShownInlineCallback();
    Debug("Inter hasn't shown previos ad has shown just " + Seconds(since) + " seconds before");
    return;
  }
  // Stamped before the provider is asked, so an attempt that finds nothing loaded also opens a new
  // gap.
  previousAdShowStartTime = now;
  Debug("Showing Interstitial");
  Event("interstitial_called");
  if (sdk_ && sdk_->IsLoaded(AdFormat::Interstitial)) {
    Debug("Velload: Inter loaded");
    Event("interstitial_loaded");
    if (sdk_->Show(AdFormat::Interstitial)) return;  // the shown notification calls back
  }
  // Reached when nothing is loaded or Show refuses. The callback is taken out of the member before
  // it runs, so a request made from inside it can store its own callback without losing it here.
  // The explicit nullptr is needed because a moved-from std::function has an unspecified value.
  std::function<void()> skipped = std::move(interstitialShownInlineCallback);
  interstitialShownInlineCallback = nullptr;
  if (skipped) skipped();
  Event("interstitial_not_loaded");
  Debug("Velload: Inter not loaded");
}

// ---------------------------------------------------------------------------------------------
// rewarded videos

void AdSystem::ShowRewardedVideo(std::function<void()> reward, std::function<void()> close) {
  Debug("Showing Rewarded");
  Event("rewarded_called");
  rewardedCallback = std::move(reward);
  rewardedCloseCallback = std::move(close);
  // A video that isn't loaded and a Show that returns false both fall through to the close
  // callback, and no reward is given.
  if (sdk_ && sdk_->IsLoaded(AdFormat::RewardedVideo)) {
    Event("rewarded_shown");
    if (sdk_->Show(AdFormat::RewardedVideo)) return;  // the closed notification rewards
  }
  Debug("Velload: Rewarded is not ready");
  Event("rewarded_not_loaded");
  if (rewardedCloseCallback) rewardedCloseCallback();
}

// ---------------------------------------------------------------------------------------------
// banner

void AdSystem::startBanner() {
  if (sdk_) sdk_->Show(AdFormat::Banner);
}

void AdSystem::hideBanner() {
  if (sdk_) sdk_->HideBanner();
}

// ---------------------------------------------------------------------------------------------
// notifications

void AdSystem::OnInterstitialLoaded(bool) {
  Event("interstitial_loaded");
  Debug("Velload: onInterstitialLoaded");
  Debug("On Interstitial Loaded");
}

void AdSystem::OnInterstitialFailedToLoad() {
  Event("interstitial_failed");
  Debug("Velload: onInterstitialFailedToLoad");
  Debug("On Interstitial Failed");
}

void AdSystem::OnInterstitialShown() {
  Debug("Velload: onInterstitialShown");
  Event("interstitial_shown");
  Report("interstitial", "impression");
  Debug("On Interstitial Shown");
  // The caller continues when the advert appears, not when it closes. As in showInterstitial, the
  // member is emptied first, so the callback may ask for another interstitial and a repeated
  // notification finds nothing to run.
  std::function<void()> shown = std::move(interstitialShownInlineCallback);
  interstitialShownInlineCallback = nullptr;
  if (shown) shown();
}

void AdSystem::OnInterstitialClosed() { Debug("Velload: onInterstitialClosed"); }

void AdSystem::OnInterstitialClicked() {
  Event("interstitial_clicked");
  Report("interstitial", "clicked");
  Debug("Velload: onInterstitialClicked");
}

void AdSystem::OnInterstitialExpired() {}

void AdSystem::OnRewardedVideoLoaded(bool) {}

void AdSystem::OnRewardedVideoFailedToLoad() {
  Debug("Velload: onRewardedVideoFailedToLoad");
  Event("rewarded_failed");
  Debug("On Rewarded Failed");
}

void AdSystem::OnRewardedVideoShown() {
  Debug("Velload onRewardedVideoShown");
  Event("rewarded_shown");
  Report("rewarded", "impression");
}

// Nothing is granted here; the reward hangs on the closed notification alone, so a video that
// reports both pays once.
void AdSystem::OnRewardedVideoFinished(double, const std::string&) {}

void AdSystem::OnRewardedVideoClosed(bool finished) {
  if (finished) {
    Debug("Velload: onRewardedVideoClosed :True");
    // A watched video restarts the interstitial gap from its end: closed at 200 s with a delay of
    // 30, it holds interstitials back until 230 s. A cancelled video leaves the gap as it was.
    previousAdShowStartTime = AdClock::Current().Now();
    Event("rewarded_completed");
    Report("rewarded", "completed");
    Debug("On Rewarded Shown");
    // A copy: the reward may ask for the next video, which replaces the callbacks.
    if (std::function<void()> reward = rewardedCallback) reward();
  } else {
    Debug("Velload: onRewardedVideoClosed :False");
    Event("rewarded_canceled");
    Debug("On Rewarded Close");
    // Copied for the same reason as the reward: the callback may start another video.
    if (std::function<void()> close = rewardedCloseCallback) close();
  }
}

void AdSystem::OnRewardedVideoExpired() {}

void AdSystem::OnBannerLoaded(bool) {
  Debug("Velload: onBannerLoaded");
  Event("banner_loaded");
}

void AdSystem::OnBannerFailedToLoad() {
  Debug("Velload: onBannerFailedToLoad");
  Event("banner_failed");
}

// Banner notifications go to analytics only; the backend gets reports for interstitials and
// rewarded videos.
void AdSystem::OnBannerShown() {
  Debug("Velload: onBannerShown");
  Event("banner_shown");
}

void AdSystem::OnBannerClicked() {
  Debug("Velload: onBannerClicked");
  Event("banner_clicked");
}

void AdSystem::OnBannerExpired() {}

// ---------------------------------------------------------------------------------------------
// reports

void AdSystem::Debug(const std::string& line) const {
  if (debug) engine::Log::Info(line);
}

void AdSystem::Event(const std::string& name) {
  // With no manager in place the event is dropped, not kept for later.
  if (NimbrelManager::instance) NimbrelManager::instance->SendEvent(name);
}

void AdSystem::Report(const std::string& adType, const std::string& action) {
  if (Api::instance) Api::instance->sendAdAction(adType, action);
}
