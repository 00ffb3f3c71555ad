// The house adverts: loads with latency and failures, the three formats on screen, and the
// notifications they raise.
//
// Sections: lifecycle | loading | showing | taps | helpers
#include "ui/HouseAds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Config.h"
#include "ui/HomePanel.h"
#include "ui/PlayerCustomizer.h"
#include "ui/SceneChanger.h"

// Stands in for an advert network with the game's own panels: each format has a slot that a timer
// moves from loading to loaded or failed, and on to the next load. Showing a full-screen advert
// uses up its slot and pauses the game; closing it resumes the game and starts the next load.
// Listener calls and the scene changes after a click are queued by Notify and run at the start of
// a later Update, not inside Show or a tap. Initialize has to come first, since no format counts
// as loaded before it.
engine::Ref<HouseAds> HouseAds::instance;

namespace {

// Promotable worlds have ids from 1 up, which leaves 0 free to mean no world. TakePlayerTo takes 0
// as the wardrobe.
constexpr int kFirstWorld = 1;
constexpr int kLastWorld = 5;  // the test world is never promoted

}  // namespace

// ---------------------------------------------------------------------------------------------
// lifecycle

void HouseAds::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  // The object survives scene loads, so the slots, timers and queued calls carry on from one world
  // to the next.
  engine().DontDestroyOnLoad(gameObject());
  if (interstitial) interstitial->SetActive(false);
  if (rewarded) rewarded->SetActive(false);
  if (banner) banner->SetActive(false);
}

void HouseAds::OnDestroy() {
  // A paused game goes on without the advert that paused it.
  ResumeGame();
}

void HouseAds::Update() {
  // Notifications first: those of the last frame's calls and taps, in order.
  std::vector<std::function<void()>> due;
  // The queue is swapped out before it runs. A listener that calls Show from its notification
  // queues new calls into the empty pending_ for the next frame, instead of growing the list being
  // walked.
  due.swap(pending_);
  for (const std::function<void()>& call : due) call();

  // Unscaled time, because PauseGame sets the time scale to 0 and a scaled countdown would stand
  // still for as long as the advert is open.
  const float dt = engine().time().unscaledDeltaTime;
  for (Slot& slot : slots_) Advance(slot, dt);

  if (interstitialShowing_) {
    interstitialElapsed_ += dt;
    // With a delay of 5 and 3.2 seconds gone, 1.8 are left and the text rounds up to 2. The close
    // button replaces the number once nothing is left.
    const float left = closeDelay - interstitialElapsed_;
    if (interstitialClose) interstitialClose->SetActive(left <= 0.0f);
    if (interstitialWait) {
      interstitialWait->gameObject().SetActive(left > 0.0f);
      interstitialWait->SetText(std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0f)))));
    }
  }
  // Once finished, this branch no longer runs, so the reward is announced only once per advert.
  if (rewardedShowing_ && !rewardedFinished_) {
    rewardedElapsed_ += dt;
    const float duration = std::max(rewardedDuration, 0.0f);
    // A duration of 0 or less counts as complete in the first update and is never divided by.
    const float share = duration > 0.0f ? std::min(rewardedElapsed_ / duration, 1.0f) : 1.0f;
    if (rewardedBar) rewardedBar->SetFillAmount(share);
    if (share >= 1.0f) {
      rewardedFinished_ = true;
      if (rewardedTitle) rewardedTitle->SetText("Reward earned!");
      if (rewardedCountdown) rewardedCountdown->SetText("Tap Collect to get it");
      if (rewardedClose) rewardedClose->SetActive(false);
      if (rewardedCollect) rewardedCollect->SetActive(true);
      // Copied at the moment the reward is earned, so a later change to the fields does not alter
      // the queued call.
      const double amount = rewardAmount;
      const std::string currency = rewardCurrency;
      Notify([this, amount, currency] {
        if (rewardedListener_) rewardedListener_->OnRewardedVideoFinished(amount, currency);
      });
    } else if (rewardedCountdown) {
      // Rounds up: 14.2 of 15 seconds gone shows 1. This branch runs only before the end, so the
      // text never reaches 0.
      const int left = static_cast<int>(std::ceil(duration - rewardedElapsed_));
      rewardedCountdown->SetText("Reward in " + std::to_string(left) + " s");
    }
  }
}

void HouseAds::DisableNetwork(const std::string& network) {
  Verbose("House adverts: no network \"" + network + "\" to leave out; every advert is ours");
}

void HouseAds::Initialize(const std::string& appKey, AdFormats formats, bool consent) {
  // Only the first call counts; the formats and consent of a later one are ignored.
  if (initialized_) return;
  initialized_ = true;
  consent_ = consent;
  // The key names an account with an advert network; ours needs none, and it is never logged.
  engine::Log::Info(std::string("House adverts started") +
                    (appKey.empty() ? "" : " (the application key is not needed)") +
                    "; nothing about the player is kept, consent or not");
  for (Slot& slot : slots_) {
    // Formats that were not asked for get no load started here.
    if (formats.Has(slot.format)) StartLoad(slot);
  }
}

void HouseAds::SetInterstitialListener(InterstitialListener* listener) {
  // Listeners are not owned, and a queued call looks up the one registered when it runs, not when
  // it was queued. Set null before a listener goes away.
  interstitialListener_ = listener;
}
void HouseAds::SetRewardedVideoListener(RewardedVideoListener* listener) {
  rewardedListener_ = listener;
}
void HouseAds::SetBannerListener(BannerListener* listener) { bannerListener_ = listener; }

// ---------------------------------------------------------------------------------------------
// loading

HouseAds::Slot& HouseAds::SlotOf(AdFormat format) {
  // slots_ must hold an entry for every format, because the search result is dereferenced
  // directly.
  return *std::find_if(slots_.begin(), slots_.end(),
                       [format](const Slot& s) { return s.format == format; });
}

const HouseAds::Slot& HouseAds::SlotOf(AdFormat format) const {
  return *std::find_if(slots_.begin(), slots_.end(),
                       [format](const Slot& s) { return s.format == format; });
}

void HouseAds::StartLoad(Slot& slot) {
  slot.state = Load::Loading;
  // A negative, infinite or NaN latency becomes 0, so the load is decided at the next Advance. An
  // infinite timer would never run out.
  slot.timer = std::isfinite(loadLatency) ? std::max(loadLatency, 0.0f) : 0.0f;
}

void HouseAds::Advance(Slot& slot, float dt) {
  // A banner on screen stays; one waiting to be asked for goes stale like the others.
  if (slot.state == Load::Idle || (slot.format == AdFormat::Banner && bannerVisible_)) return;
  // One timer serves every state: the latency while loading, the pause after a failure, the shelf
  // life once loaded. A timer of 0.5 with steps of 0.2 acts on the third step, when it passes
  // zero.
  slot.timer -= dt;
  if (slot.timer > 0.0f) return;
  // Copied so the queued calls capture a plain value rather than the slot, whose state has moved
  // on by the time they run.
  const AdFormat format = slot.format;
  switch (slot.state) {
    case Load::Loading: {
      // Only a share strictly between 0 and 1 draws, so the game's random sequence is left
      // alone when loads never (or always) fail.
      const bool fails =
          failShare >= 1.0f || (failShare > 0.0f && engine::Random::value() < failShare);
      if (fails) {
        slot.state = Load::Failed;
        slot.timer = std::max(retryDelay, 0.0f);
        Verbose("House adverts: a load failed; another try in " +
                std::to_string(static_cast<int>(slot.timer)) + " s");
        Notify([this, format] {
          if (format == AdFormat::Interstitial && interstitialListener_) {
            interstitialListener_->OnInterstitialFailedToLoad();
          } else if (format == AdFormat::RewardedVideo && rewardedListener_) {
            rewardedListener_->OnRewardedVideoFailedToLoad();
          } else if (format == AdFormat::Banner && bannerListener_) {
            bannerListener_->OnBannerFailedToLoad();
          }
        });
      } else {
        slot.state = Load::Loaded;
        slot.timer = std::max(expireAfter, 0.0f);
        Notify([this, format] {
          if (format == AdFormat::Interstitial && interstitialListener_) {
            interstitialListener_->OnInterstitialLoaded(false);
          } else if (format == AdFormat::RewardedVideo && rewardedListener_) {
            rewardedListener_->OnRewardedVideoLoaded(false);
          } else if (format == AdFormat::Banner && bannerListener_) {
            bannerListener_->OnBannerLoaded(false);
          }
        });
        // A banner asked for before it had loaded appears now. The loaded notification is already
        // in the queue, so the listener hears of the load before the showing.
        if (format == AdFormat::Banner && bannerWanted_) ShowBannerStrip();
      }
      break;
    }
    // The retry pause is over, and the slot goes back through the full loading latency.
    case Load::Failed:
      StartLoad(slot);
      break;
    case Load::Loaded:
      Verbose("House adverts: a loaded advert went stale and loads again");
      Notify([this, format] {
        if (format == AdFormat::Interstitial && interstitialListener_) {
          interstitialListener_->OnInterstitialExpired();
        } else if (format == AdFormat::RewardedVideo && rewardedListener_) {
          rewardedListener_->OnRewardedVideoExpired();
        } else if (format == AdFormat::Banner && bannerListener_) {
          bannerListener_->OnBannerExpired();
        }
      });
      StartLoad(slot);
      break;
    case Load::Idle:
      break;
  }
}

bool HouseAds::IsLoaded(AdFormat format) const {
  return initialized_ && SlotOf(format).state == Load::Loaded;
}

// ---------------------------------------------------------------------------------------------
// showing

bool HouseAds::isShowing(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial: return interstitialShowing_;
    case AdFormat::RewardedVideo: return rewardedShowing_;
    case AdFormat::Banner: return bannerVisible_;
  }
  return false;
}

int HouseAds::nextPromotedWorld() const {
  // The open worlds of the order, starting after the current one, so the next comes first.
  const int count = static_cast<int>(Config::worldsOrder.size());
  // Goes once round the order: with 6 worlds and the player at index 4 the steps visit 5, 0, 1, 2,
  // 3 and 4. An index outside the order counts as 0, and an empty order skips the loop and its
  // modulo.
  const int here = Config::WorldOrderIndex();
  std::vector<int> open;
  for (int step = 1; step <= count; ++step) {
    const int index = ((here < 0 || here >= count ? 0 : here) + step) % count;
    const int id = Config::worldsOrder[static_cast<std::size_t>(index)];
    if (id < kFirstWorld || id > kLastWorld || id == Config::WorldID()) continue;
    if (HomePanel::WorldStateAt(index) != HomePanel::WorldState::Open) continue;
    // A world listed twice in the order is taken once, so it does not get a double share of the
    // promotions.
    if (std::find(open.begin(), open.end(), id) == open.end()) open.push_back(id);
  }
  if (open.empty()) return 0;
  // promotions_ rises with each interstitial and turns the choice round: with worlds 2 and 3 open,
  // the adverts show 2, 3, 2 and so on.
  return open[static_cast<std::size_t>(promotions_) % open.size()];
}

void HouseAds::TakePlayerTo(int worldID) {
  if (worldID == 0) {
    // The wardrobe: at once on the home board, else on the home screen it opens.
    HomePanel* home = HomePanel::instance.get();
    // The wardrobe opens on the spot only if the home panel is idle and visible with its home
    // buttons. Over a level, or during a transition, the current world is loaded again instead.
    const bool onHomeBoard = home && !home->isBusy && home->homeSceneButtons &&
                             home->homeSceneButtons->activeInHierarchy() &&
                             home->BackgroundPanel && home->BackgroundPanel->activeInHierarchy();
    if (onHomeBoard && PlayerCustomizer::instance) {
      PlayerCustomizer::instance->OpenPanel();
      return;
    }
    worldID = Config::WorldID();
    // Leaves a mark for the home screen about to load, since this scene's customizer goes away
    // with its scene.
    PlayerCustomizer::openOnArrival = true;
  } else {
    for (int i = 0; i < static_cast<int>(Config::worldsOrder.size()); ++i) {
      if (Config::worldsOrder[static_cast<std::size_t>(i)] == worldID) {
        // The order index is moved to the promoted world before its scene loads, so the two agree.
        // If the world is listed more than once, the first entry is taken.
        Config::WorldOrderIndex(i);
        break;
      }
    }
  }
  if (SceneChanger::instance) {
    SceneChanger::instance->LoadScene(worldID);
  } else if (!engine::Engine::HasCurrent() || !engine::Engine::Current().LoadScene(worldID)) {
    PlayerCustomizer::openOnArrival = false;  // no home screen is coming to open it on
    engine::Log::Warning("HouseAds: no scene for world " + std::to_string(worldID));
  }
}

bool HouseAds::Show(AdFormat format) {
  if (format == AdFormat::Banner) {
    // The wish is remembered even if nothing is loaded yet, and the banner then appears when its
    // load succeeds. The result tells only whether Initialize has run, not whether the banner is
    // on screen.
    bannerWanted_ = true;
    if (IsLoaded(AdFormat::Banner)) ShowBannerStrip();
    return initialized_;
  }
  // One full-screen advert at a time.
  if (!IsLoaded(format) || interstitialShowing_ || rewardedShowing_) return false;
  // Idle also stops the slot's timer, so the advert cannot go stale while it is on screen.
  SlotOf(format).state = Load::Idle;  // used up; the next loads when this one closes
  PauseGame();
  if (format == AdFormat::Interstitial) {
    interstitialShowing_ = true;
    interstitialElapsed_ = 0.0f;
    // Picked before promotions_ is raised and kept in promotedWorld_, so the panel's content and a
    // later click refer to the same world.
    promotedWorld_ = nextPromotedWorld();
    if (promote) promote(promotedWorld_);
    ++promotions_;
    if (interstitialClose) interstitialClose->SetActive(false);
    if (interstitialWait) {
      interstitialWait->gameObject().SetActive(true);
      interstitialWait->SetText(std::to_string(static_cast<int>(std::ceil(closeDelay))));
    }
    if (interstitial) interstitial->SetActive(true);
    Notify([this] {
      if (interstitialListener_) interstitialListener_->OnInterstitialShown();
    });
  } else {
    rewardedShowing_ = true;
    rewardedFinished_ = false;
    rewardedElapsed_ = 0.0f;
    if (rewardedBar) rewardedBar->SetFillAmount(0.0f);
    if (rewardedTitle) rewardedTitle->SetText("Watch to earn your reward");
    if (rewardedCountdown) {
      rewardedCountdown->SetText(
          "Reward in " + std::to_string(static_cast<int>(std::ceil(rewardedDuration))) + " s");
    }
    // The rewarded advert can be closed from the start. Closing before the bar is full tells the
    // listener that it was not finished.
    if (rewardedClose) rewardedClose->SetActive(true);
    if (rewardedCollect) rewardedCollect->SetActive(false);
    if (rewarded) rewarded->SetActive(true);
    Notify([this] {
      if (rewardedListener_) rewardedListener_->OnRewardedVideoShown();
    });
  }
  return true;
}

void HouseAds::OnResume() { Verbose("HouseAds: the application resumed"); }

void HouseAds::HideBanner() {
  // Only the wish and the strip go; the slot stays loaded. Its timer runs again from here, and a
  // Show before it runs out brings the banner back without a new load.
  bannerWanted_ = false;
  bannerVisible_ = false;
  if (banner) banner->SetActive(false);
}

void HouseAds::ShowBannerStrip() {
  // Asking again while the banner is visible raises no second shown notification.
  if (bannerVisible_) return;
  bannerVisible_ = true;
  if (banner) banner->SetActive(true);
  Notify([this] {
    if (bannerListener_) bannerListener_->OnBannerShown();
  });
}

// ---------------------------------------------------------------------------------------------
// taps

void HouseAds::CloseInterstitial() {
  // The delay is enforced here too, not only by the hidden button, so an early call from anywhere
  // is refused.
  if (!interstitialShowing_ || interstitialElapsed_ < closeDelay) return;
  interstitialShowing_ = false;
  if (interstitial) interstitial->SetActive(false);
  ResumeGame();
  StartLoad(SlotOf(AdFormat::Interstitial));
  Notify([this] {
    if (interstitialListener_) interstitialListener_->OnInterstitialClosed();
  });
}

void HouseAds::ClickInterstitial() {
  if (!interstitialShowing_) return;
  Notify([this] {
    if (interstitialListener_) interstitialListener_->OnInterstitialClicked();
  });
  // The click closes the advert (the game goes on as after any close) and takes the player to
  // what it showed.
  interstitialElapsed_ = std::max(interstitialElapsed_, closeDelay);
  // The raised elapsed time lets the click past CloseInterstitial's delay check. The world is
  // copied because another interstitial could replace promotedWorld_ before the queued call runs.
  // The queue then holds clicked, closed and the move to the world, in that order.
  const int promoted = promotedWorld_;
  CloseInterstitial();
  Notify([promoted] { TakePlayerTo(promoted); });
}

void HouseAds::CloseRewarded() {
  if (!rewardedShowing_) return;
  // Copied before the reset below, since the listener learns from it whether the advert was
  // watched to the end.
  const bool finished = rewardedFinished_;
  rewardedShowing_ = false;
  rewardedFinished_ = false;
  if (rewarded) rewarded->SetActive(false);
  ResumeGame();
  StartLoad(SlotOf(AdFormat::RewardedVideo));
  Notify([this, finished] {
    if (rewardedListener_) rewardedListener_->OnRewardedVideoClosed(finished);
  });
}

void HouseAds::ClickBanner() {
  if (!bannerVisible_) return;
  Notify([this] {
    if (bannerListener_) bannerListener_->OnBannerClicked();
  });
  // Queued after the click notification, so the listener hears of the tap before the player is
  // taken to the wardrobe.
  Notify([] { TakePlayerTo(0); });
}

// ---------------------------------------------------------------------------------------------
// helpers

void HouseAds::Notify(std::function<void()> call) { pending_.push_back(std::move(call)); }

void HouseAds::Verbose(const std::string& line) const {
  if (logLevel_ == AdLogLevel::Verbose) engine::Log::Info(line);
}

void HouseAds::PauseGame() {
  // A second pause would store the scale of 0 as the one to return to, and the game would stay
  // frozen after the advert.
  if (paused_) return;
  paused_ = true;
  pausedTimeScale_ = engine().time().timeScale;
  engine().time().timeScale = 0.0f;
}

void HouseAds::ResumeGame() {
  // Without a pause of our own there is no scale to restore. The guard lets OnDestroy call this at
  // any time without overwriting the game's current scale.
  if (!paused_) return;
  paused_ = false;
  engine().time().timeScale = pausedTimeScale_;
}
