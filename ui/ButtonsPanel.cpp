// The in-game buttons: fades with isBusy and the input block, home and restart, the hint button
// with its rewarded video, the idle reminder's pulse and the hint tutorial.
//
// Sections: creation and layout | show and hide | buttons | reminder | hint tutorial
#include "ui/ButtonsPanel.h"

#include <algorithm>

#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/routine/TimerSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "levels/LevelManager.h"
#include "scene/HintManager.h"
#include "scene/PlayerManager.h"
#include "scene/Settings.h"
#include "scene/ThemeManager.h"
#include "services/AdSystem.h"
#include "services/Api.h"
#include "services/Config.h"
#include "services/NimbrelManager.h"
#include "services/SaveManager.h"
#include "ui/HomePanel.h"
#include "scene/SoundManager.h"

engine::Ref<ButtonsPanel> ButtonsPanel::instance;

namespace {

constexpr const char* kRemindTimer = "remindHint";
constexpr float kPulseScale = 1.2f;
constexpr float kPulseTime = 0.5f;  // s each way
constexpr float kPulseDelay = 0.3f;
constexpr float kSettleTime = 0.1f;  // s back to rest when the pulse stops
constexpr float kHandPulseScale = 0.9f;
// The first world's levels from this one on may walk the player through the hint button.
constexpr int kHintTutorialLevel = 5;

// Moves a designer element under another group at an anchored position.
void Regroup(engine::GameObject* element, engine::GameObject* group, glm::vec2 position) {
  if (!element || !group) return;
  element->transform().SetParent(&group->transform(), false);
  if (auto* rect = element->GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition(position);
  }
}

// Shows the free hint (the tutorial's) or the rewarded one.
void AskForHint() {
  if (HintManager::instance) HintManager::instance->ShowHint();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// creation and layout

void ButtonsPanel::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  const glm::vec4 background = ThemeManager::GetIconBackgroundColor();
  for (engine::GameObject* button : {homeButton.get(), restartButton.get(), hintButton.get()}) {
    if (engine::Image* image = ImageOf(button)) image->SetColor(background);
  }
  if (TutorialBackground) TutorialBackground->SetActive(false);
  if (TutorialHand) TutorialHand->SetActive(false);
  testButtonActivate(false);
  // Each level starts with the buttons hidden; they show once its pieces have risen.
  isBusy = true;
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.0f);
  ActivateButtonBlock(true);
}

void ButtonsPanel::Start() { ApplyLayout(); }

void ButtonsPanel::ApplyLayout() {
  if (Config::hintButtonPosition == "r") {
    Regroup(hintButton.get(), buttonGroup2.get(), {0.0f, 0.0f});
    Regroup(TutorialHand.get(), buttonGroup2.get(), {-40.0f, -30.0f});
    if (TutorialHand) TutorialHand->transform().SetLocalEulerAngles({0.0f, 0.0f, -50.0f});
    Regroup(restartButton.get(), buttonGroup1.get(), {0.0f, 0.0f});
    Regroup(homeButton.get(), buttonGroup1.get(), {0.0f, -140.0f});
    Regroup(buttonBlock.get(), buttonGroup1.get(), {0.0f, -60.0f});
    // The darkening goes over the first group, the hint button over the darkening.
    if (TutorialBackground) TutorialBackground->transform().SetAsLastSibling();
    if (buttonGroup2) buttonGroup2->transform().SetAsLastSibling();
  }
  if (speedUpButton) speedUpButton->SetActive(Config::isTest);
  if (testOnOffButton) testOnOffButton->SetActive(Config::isTest);
}

// ---------------------------------------------------------------------------------------------
// show and hide

void ButtonsPanel::ShowButtonsPanel(float duration, float delay) {
  StopRemindHint();
  isBusy = false;
  // The home button waits for the character to stand on the new board.
  if (homeButton) homeButton->SetActive(false);
  StopCoroutine(pauseButtonRoutine_);
  pauseButtonRoutine_ = StartCoroutine(ActivatePauseButton());

  const engine::Ref<ButtonsPanel> self(this);
  auto shown = [self] {
    if (self && !self->isBusy) self->ActivateButtonBlock(false);
  };
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    engine::Tween::KillAll(*group);
    engine::TweenFade(*group, 1.0f, duration)
        .SetDelay(delay)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete(shown);
  } else {
    shown();
  }
  if (AdSystem::instance) AdSystem::instance->startBanner();
}

void ButtonsPanel::HideButtonsPanel(float duration, float delay) {
  StopRemindHint();
  isBusy = true;
  // The reminder and the hint tutorial belong to the buttons on screen: over a popup or the
  // home panel nobody would see them, and the tutorial is shown only once.
  engine::CancelInvoke(*this, kRemindTimer);
  if (isTutorialHint) HideHintTutorial();
  StopCoroutine(hintTutorialRoutine_);

  auto* group = GetComponent<engine::CanvasGroup>();
  if (group) engine::Tween::KillAll(*group);
  if (!group || (duration <= 0.0f && delay <= 0.0f)) {
    if (group) group->SetAlpha(0.0f);
    ActivateButtonBlock(true);
  } else {
    const engine::Ref<ButtonsPanel> self(this);
    engine::TweenFade(*group, 0.0f, duration)
        .SetDelay(delay)
        .SetEase(engine::Ease::InOutCubic)
        .OnStart([self] {
          if (self) self->ActivateButtonBlock(true);
        });
  }
  if (AdSystem::instance) AdSystem::instance->hideBanner();
}

engine::Routine ButtonsPanel::ActivatePauseButton() {
  co_await engine::WaitUntil(
      [] { return !PlayerManager::instance || PlayerManager::instance->onStartPoint; });
  if (homeButton) homeButton->SetActive(true);
}

void ButtonsPanel::ActivateButtonBlock(bool isActive) {
  if (buttonBlock) buttonBlock->SetActive(isActive);
}

void ButtonsPanel::testButtonActivate(bool isActive) {
  if (testButtons) testButtons->SetActive(isActive);
}

// ---------------------------------------------------------------------------------------------
// buttons

void ButtonsPanel::ShowHomePanel() {
  if (Config::isGameBusy || isBusy) return;
  if (HomePanel::instance) HomePanel::instance->ShowHomePanel(true, 0.5f);
}

void ButtonsPanel::Restart() {
  if (Config::isGameBusy || isBusy) return;
  if (LevelManager::instance) LevelManager::instance->RestartLevel();
}

void ButtonsPanel::HintButtonClick() {
  StopRemindHint();
  if (isTutorialHint) {
    // The tutorial's hint is free: no video, no event, no report.
    tutorialHintClicked = true;
    HideHintTutorial();
    StopCoroutine(hintTutorialRoutine_);
    hintUsed = true;
    AskForHint();
    return;
  }
  if (Config::isGameBusy || isBusy) return;
  if (!AdSystem::instance) return;  // no advert layer: no video, so no hint
  const engine::Ref<ButtonsPanel> self(this);
  AdSystem::instance->ShowRewardedVideo([self] {
    if (self) self->hintUsed = true;
    if (SoundManager::instance) SoundManager::instance->PlayCue(SoundManager::Cue::RewardCollected);
    AskForHint();
    if (NimbrelManager::instance) NimbrelManager::instance->SendEvent("hint_used");
    if (Api::instance && LevelManager::instance) {
      const LevelManager& levels = *LevelManager::instance;
      Api::instance->sendHintUsed(levels.getRemoteIDFromLevelIndex(levels.levelID));
    }
  });
}

void ButtonsPanel::SpeedUp() {
  if (Settings::instance) Settings::instance->ChangeTimeSpeed();
}

void ButtonsPanel::TestModeOnOff() {
  if (Settings::instance) Settings::instance->TestModeOnOff();
}

// ---------------------------------------------------------------------------------------------
// reminder

void ButtonsPanel::RemindHintAfter() {
  engine::CancelInvoke(*this, kRemindTimer);
  hintUsed = false;
  if (HintManager::instance) HintManager::instance->hintUsed = false;
  const float delay = static_cast<float>(std::max(0, Config::hintRemintTime));
  engine::Invoke(*this, kRemindTimer, delay, [this] { remindHint(); });
}

bool ButtonsPanel::HintTaken() const {
  return hintUsed || (HintManager::instance && HintManager::instance->hintUsed);
}

void ButtonsPanel::remindHint() {
  // Hidden buttons (a popup, the home panel, a level completing) remind nobody.
  if (isBusy || Config::isGameBusy) return;
  if (HintTaken()) return;
  const int levelID = LevelManager::instance ? LevelManager::instance->levelID : 0;
  if (Config::WorldOrderIndex() == 0 && levelID >= kHintTutorialLevel &&
      !SaveManager::GetIsShowTutorialUsed()) {
    ShowHintTutorial();
  }
  if (!hintButton) return;
  engine::TweenScale(hintButton->transform(), kPulseScale, kPulseTime)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetDelay(kPulseDelay);
  if (engine::Image* icon = HintIcon()) {
    engine::TweenColor(*icon, glm::vec4(1.0f), kPulseTime)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(kPulseDelay);
  }
  reminding_ = true;
}

void ButtonsPanel::StopRemindHint() {
  reminding_ = false;
  if (!hintButton) return;
  engine::Tween::KillAll(hintButton->transform());
  engine::TweenScale(hintButton->transform(), 1.0f, kSettleTime);
  if (engine::Image* icon = HintIcon()) {
    engine::Tween::KillAll(*icon);
    engine::TweenColor(*icon, kHintIconColor, kSettleTime);
  }
}

// ---------------------------------------------------------------------------------------------
// hint tutorial

void ButtonsPanel::ShowHintTutorial() {
  isTutorialHint = true;
  tutorialHintClicked = false;
  SaveManager::SetIsShowTutorialUsed();  // stored as it shows: once per install
  if (engine::Image* image = ImageOf(hintButton.get())) image->SetColor(hintButtonTutorialColor);
  if (TutorialBackground) TutorialBackground->SetActive(true);
  if (TutorialHand) {
    TutorialHand->SetActive(true);
    engine::TweenScale(TutorialHand->transform(), kHandPulseScale, kPulseTime)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(kPulseDelay);
  }
  StopCoroutine(hintTutorialRoutine_);
  hintTutorialRoutine_ = StartCoroutine(waitAndHideHintTutorial(kHintTutorialSeconds));
}

engine::Routine ButtonsPanel::waitAndHideHintTutorial(float duration) {
  co_await engine::WaitForSeconds(duration);
  if (tutorialHintClicked || !isTutorialHint) co_return;
  // Hiding ends the tutorial; this holds should the board lock under it all the same.
  if (isBusy || Config::isGameBusy) {
    HideHintTutorial();
    co_return;
  }
  hintUsed = true;
  AskForHint();
  HideHintTutorial();
}

void ButtonsPanel::HideHintTutorial() {
  StopRemindHint();
  isTutorialHint = false;
  if (engine::Image* image = ImageOf(hintButton.get())) {
    image->SetColor(ThemeManager::GetIconBackgroundColor());
  }
  if (TutorialBackground) TutorialBackground->SetActive(false);
  if (TutorialHand) {
    engine::Tween::KillAll(TutorialHand->transform());
    TutorialHand->transform().SetLocalScale(glm::vec3(1.0f));
    TutorialHand->SetActive(false);
  }
}

engine::Image* ButtonsPanel::ImageOf(engine::GameObject* object) const {
  return object ? object->GetComponent<engine::Image>() : nullptr;
}

engine::Image* ButtonsPanel::HintIcon() const {
  if (!hintButton || hintButton->transform().childCount() == 0) return nullptr;
  return hintButton->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
}
