// The level-complete popup: the frame's open and close chains, the Next flow that waits for
// the next board, the rewarded Next and the world-completed message.
#include "ui/levelPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "levels/LevelManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/PlayerManager.h"
#include "services/AdSystem.h"
#include "services/Config.h"
#include "ui/GoldManager.h"
#include "ui/HomePanel.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "scene/SoundManager.h"

// Runs the level-complete popup as chains of tweens, each step started by the one before, and
// hands over to the next board. OpenPopup shows either a world-completed message or the unfolding
// frame and its buttons. Both Next handlers lead to StartNext, whose routine waits for the next
// level to load, closes the popup and moves the camera. StartNext sets nextRunning_ and OpenPopup
// clears it; while it is set, presses and late rewards are ignored. Awake must come before an
// opening, since it finds the frame and dimmer and records the frame's full size.
engine::Ref<levelPopup> levelPopup::instance;

namespace {

using engine::Ease;

constexpr float kDimmerAlpha = 0.4f;
// The frame passes through this square both ways: it grows to it before widening, and folds back
// to it before turning away.
constexpr glm::vec2 kLevelSquare{100.0f, 100.0f};
// Compared with the level manager's levelID, so levels up to 3 go on without an interstitial and
// level 4 is the first to ask for one.
constexpr int kFirstInterstitialLevel = 4;

}  // namespace

// A component that fails to claim the instance leaves the panel and buttons untouched.
void levelPopup::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  if (line) lineRect = line->GetComponent<engine::RectTransform>();
  if (BackgroundPanel) backGroundImage = BackgroundPanel->GetComponent<engine::Image>();
  if (nextButton) nextButton->SetActive(false);
  if (nextRewardedButton) nextRewardedButton->SetActive(false);
  if (ratePanel) ratePanel->SetActive(false);
  // The designed size has to be read here, before an opening sets the frame to zero; both chains
  // use it as the unfolded size.
  if (lineRect) lineSize = lineRect->sizeDelta();
  if (waitingInfoText) waitingInfoText->SetAlpha(0.0f);
  // Last: the popup's own object may be the panel, and hiding it ends this wake-up.
  if (BackgroundPanel) BackgroundPanel->SetActive(false);
}

// True from the moment OpenPopup activates the panel, even during its delay, until the close's
// last fade ends. During a close begun by Next it is therefore nextRunning_, not this, that turns
// presses away.
bool levelPopup::isOpen() const { return BackgroundPanel && BackgroundPanel->activeSelf(); }

// ---------------------------------------------------------------------------------------------
// opening and closing

void levelPopup::OpenPopup(int levelId, float delay) {
  LevelManager* levels = LevelManager::instance.get();
  if (!levels) {
    engine::Log::Warning("levelPopup: no level manager; the popup opens without the world check");
  } else if (levelId >= levels->LevelCount(Config::WorldOrderIndex()) - 1) {
    // The world's last level: no next board, so the message offers the next world instead.
    PopupManager* popups = PopupManager::instance.get();
    MessagePopup* message = popups ? popups->CreateMessagePopup() : nullptr;
    if (!message) {
      engine::Log::Warning("levelPopup: no popup manager for \"World Completed!\"");
      return;
    }
    message->SetMessageText("World Completed!");
    message->SetOKButtonText("Go to New World");
    message->SetOKCallback([] {
      if (HomePanel::instance) HomePanel::instance->LoadNextScene();
    });
    message->SetNOButtonText("Go to Home Page");
    message->SetNOCallback([] {
      if (HomePanel::instance) HomePanel::instance->GotoHomeScene();
    });
    message->Show();
    return;
  }
  if (!BackgroundPanel || !lineRect || !backGroundImage) {
    engine::Log::Error("levelPopup: OpenPopup without its panel, frame or dimmer");
    return;
  }

  // A fresh opening replaces a Next still waiting for the board of an earlier one.
  StopAllCoroutines();
  // The stopped routine cannot clear the flag itself; left set, it would keep the buttons hidden
  // and Next dead for this opening.
  nextRunning_ = false;
  StopFrameTweens();
  if (waitingInfoText) {
    engine::Tween::KillAll(*waitingInfoText);
    waitingInfoText->SetAlpha(0.0f);
  }
  if (LevelText) LevelText->SetText("LEVEL " + std::to_string(levelId));
  levelID = levelId;
  BackgroundPanel->SetActive(true);
  BackgroundPanel->transform().SetAsLastSibling();

  // Each opening blocks touches behind it again; the close lets them through as it fades.
  backGroundImage->raycastTarget = true;
  engine::Tween::KillAll(*backGroundImage);  // a close still fading out would hide it again
  backGroundImage->SetAlpha(0.0f);
  engine::TweenFade(*backGroundImage, kDimmerAlpha, 1.0f).SetDelay(delay).SetEase(Ease::InOutCubic);

  // Counted from the first tween's start: the frame grows to 100x100 in 0.5 s while turning for 1
  // s, widens to lineSize.x until 1.5 s, then gains its full height by 2 s. The buttons begin to
  // fade in at 1.5 s, with the last step.
  lineRect->SetSizeDelta({0.0f, 0.0f});
  lineRect->transform().SetLocalEulerAngles({0.0f, 0.0f, -180.0f});
  // The callbacks can run long after this call, so they hold a Ref and test it, and the frame,
  // before each use.
  engine::Ref<levelPopup> self(this);
  engine::TweenSizeDelta(*lineRect, kLevelSquare, 0.5f)
      .SetDelay(delay)
      .SetEase(Ease::InOutCubic)
      .OnStart([self] {
        if (!self || !self->lineRect) return;
        if (SoundManager::instance) SoundManager::instance->PlayCue(SoundManager::Cue::PopupOpen);
        engine::TweenLocalRotate(self->lineRect->transform(), {0.0f, 0.0f, 0.0f}, 1.0f,
                                 engine::RotateMode::FastBeyond360)
            .SetEase(Ease::InOutCubic)
            .OnComplete([self] {
              if (!self || !self->lineRect) return;
              engine::TweenSizeDelta(*self->lineRect, {self->lineSize.x, kLevelSquare.y}, 0.5f)
                  .SetEase(Ease::InOutCubic)
                  .OnComplete([self] {
                    if (!self || !self->lineRect) return;
                    // Next taken while the popup opened (a rating): the buttons stay away.
                    if (!self->nextRunning_) self->FadeInButtons();
                    engine::TweenSizeDelta(*self->lineRect, self->lineSize, 0.5f)
                        .SetEase(Ease::InOutCubic);
                  });
            });
      });
}

// Folds the opening back: height to 100, width to 100, then a turn while shrinking to nothing, and
// last the dimmer's fade, which hides the panel. After the delay that takes 0.5 + 0.5 + 0.5 + 1 =
// 2.5 s. The call itself only starts the chain and returns.
void levelPopup::ClosePopup(float delay) {
  if (!lineRect || !backGroundImage || !BackgroundPanel) {
    engine::Log::Error("levelPopup: ClosePopup without its panel, frame or dimmer");
    return;
  }
  StopFrameTweens();
  if (waitingInfoText) {
    engine::Tween::KillAll(*waitingInfoText);
    engine::TweenFade(*waitingInfoText, 0.0f, 0.3f).SetDelay(delay);
  }
  engine::Ref<levelPopup> self(this);
  // The steps are written in reverse, as each lambda needs the next one: this runs last, turnAway
  // before it, and the height tween at the end of the function first.
  auto dimmerOut = [self] {
    if (!self || !self->backGroundImage) return;
    self->FadeOutButtons();
    engine::Image& dimmer = *self->backGroundImage;
    engine::Tween::KillAll(dimmer);
    engine::TweenFade(dimmer, 0.0f, 1.0f)
        .SetEase(Ease::InOutCubic)
        .OnStart([self] {
          if (self && self->backGroundImage) self->backGroundImage->raycastTarget = false;
        })
        .OnComplete([self] {
          if (self && self->BackgroundPanel) self->BackgroundPanel->SetActive(false);
        });
  };
  auto turnAway = [self, dimmerOut] {
    if (!self || !self->lineRect) return;
    self->FadeOutButtons();
    engine::TweenLocalRotate(self->lineRect->transform(), {0.0f, 0.0f, 270.0f}, 0.5f,
                             engine::RotateMode::FastBeyond360)
        .SetEase(Ease::InOutCubic)
        .OnStart([self, dimmerOut] {
          if (!self || !self->lineRect) return;
          engine::TweenSizeDelta(*self->lineRect, {0.0f, 0.0f}, 0.5f)
              .SetEase(Ease::InOutCubic)
              .OnComplete(dimmerOut);
        });
  };
  engine::TweenSizeDelta(*lineRect, {lineSize.x, kLevelSquare.y}, 0.5f)
      .SetDelay(delay)
      .SetEase(Ease::InOutCubic)
      .OnComplete([self, turnAway] {
        if (!self || !self->lineRect) return;
        engine::TweenSizeDelta(*self->lineRect, kLevelSquare, 0.5f)
            .SetEase(Ease::InOutCubic)
            .OnComplete(turnAway);
      });
}

// Size tweens are started on the rect and rotations on its transform, so both targets have to be
// cleared. The dimmer and the waiting text are not covered; callers handle those themselves.
void levelPopup::StopFrameTweens() {
  // An open and a close never run on the frame at once: the later one takes over.
  if (!lineRect) return;
  engine::Tween::KillAll(*lineRect);
  engine::Tween::KillAll(lineRect->transform());
}

// ---------------------------------------------------------------------------------------------
// buttons

void levelPopup::FadeInButton(engine::GameObject& button) {
  auto* group = button.GetComponent<engine::CanvasGroup>();
  if (group) {
    // A fade-out still running would deactivate the button when it completes, so it is killed
    // before the button is shown again.
    engine::Tween::KillAll(*group);
    // Alpha goes to zero before the object is activated, otherwise the button would appear at its
    // old opacity before fading in.
    group->SetAlpha(0.0f);
    group->interactable = true;
  }
  button.SetActive(true);
  if (auto* b = button.GetComponent<engine::Button>()) b->SetEnabled(true);
  if (group) engine::TweenFade(*group, 1.0f, 0.5f);
}

// Input is cut off at once, while the object stays active until the half-second fade ends. Without
// a CanvasGroup there is nothing to fade, so the button is hidden immediately.
void levelPopup::FadeOutButton(engine::GameObject& button) {
  if (auto* b = button.GetComponent<engine::Button>()) b->SetEnabled(false);
  auto* group = button.GetComponent<engine::CanvasGroup>();
  if (!group) {
    button.SetActive(false);
    return;
  }
  group->interactable = false;
  engine::Tween::KillAll(*group);
  engine::Ref<engine::GameObject> target(&button);
  engine::TweenFade(*group, 0.0f, 0.5f).OnComplete([target] {
    if (target) target->SetActive(false);
  });
}

void levelPopup::FadeInButtons() {
  if (nextButton) FadeInButton(*nextButton);
  if (nextRewardedButton) FadeInButton(*nextRewardedButton);
  if (ratePanel) FadeInButton(*ratePanel);
}

// Both Next and the close chain call this, so inactive buttons are skipped: one already faded out,
// or not yet shown because Next came during the opening, is left alone.
void levelPopup::FadeOutButtons() {
  if (nextButton && nextButton->activeSelf()) FadeOutButton(*nextButton);
  if (nextRewardedButton && nextRewardedButton->activeSelf()) FadeOutButton(*nextRewardedButton);
  if (ratePanel && ratePanel->activeSelf()) FadeOutButton(*ratePanel);
}

// ---------------------------------------------------------------------------------------------
// Next

void levelPopup::NextButton() {
  if (nextRunning_ || !isOpen()) return;
  LevelManager* levels = LevelManager::instance.get();
  if (levels && levels->levelID >= kFirstInterstitialLevel && AdSystem::instance) {
    // StartNext follows directly after this call and does not depend on how the ad turns out.
    AdSystem::instance->showInterstitial(nullptr);
  }
  StartNext();
}

// nextRunning_ stays clear while the video plays, so a plain Next can still be taken meanwhile;
// the reward callback therefore repeats the checks made here.
void levelPopup::NextRewardedButton() {
  if (nextRunning_ || !isOpen() || !AdSystem::instance) return;
  engine::Ref<levelPopup> self(this);
  AdSystem::instance->ShowRewardedVideo(
      [self] {
        // A reward that comes after Next was taken (or the popup went) pays nothing twice.
        if (!self || self->nextRunning_ || !self->isOpen()) return;
        GoldManager::IncreaseGoldCount(1);
        if (SoundManager::instance) {
          SoundManager::instance->PlayCue(SoundManager::Cue::RewardCollected);
        }
        self->StartNext();
      },
      nullptr);
}

void levelPopup::StartNext() {
  // Set before the routine starts, and not cleared when it ends: further presses stay blocked
  // through the close, until the next opening.
  nextRunning_ = true;
  StartCoroutine(Next());
}

engine::Routine levelPopup::Next() {
  FadeOutButtons();
  const bool loaded = LevelManager::instance && LevelManager::instance->isNextLevelLoaded;
  const bool onStart = PlayerManager::instance && PlayerManager::instance->onStartPoint;
  // The text is only for a player who is not yet on the start point while the level is still
  // loading. Its half-second delay keeps short waits quiet, as ClosePopup kills the pending fade.
  if (!loaded && !onStart && waitingInfoText) {
    engine::Tween::KillAll(*waitingInfoText);
    engine::TweenFade(*waitingInfoText, 1.0f, 0.5f).SetDelay(0.5f);
  }
  // Without a level manager nothing will ever be loaded: the popup waits with its text.
  co_await engine::WaitUntil(
      [] { return LevelManager::instance && LevelManager::instance->isNextLevelLoaded; });
  // This returns as soon as the first tweens are set up, so the camera is sent off while the popup
  // is still folding. With no board or camera the popup closes all the same.
  ClosePopup(0.0f);
  BoardManager* board = BoardManager::instance.get();
  if (!board || !board->levelHolder || !CameraManager::instance) {
    engine::Log::Warning("levelPopup: no board or camera to fly to after Next");
    co_return;
  }
  CameraManager::instance->SetCameraWithBoardSize(
      board->boardSize, board->levelHolder->transform().position(), 2.0f, 0.0f);
}
