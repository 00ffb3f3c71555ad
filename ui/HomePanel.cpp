// The stand-in home screen: the saved level's label, Play with the level start (the walk off
// the home board and the flight to the new one), and the world changes the popups ask for.
#include "ui/HomePanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "levels/LevelManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/LineDrawer.h"
#include "scene/PlayerManager.h"
#include "scene/SoundManager.h"
#include "services/AdSystem.h"
#include "services/Config.h"
#include "services/NimbrelManager.h"
#include "services/SaveManager.h"
#include "ui/ButtonsPanel.h"
#include "ui/MessagePopup.h"
#include "ui/PathProgress.h"
#include "ui/PopupManager.h"

engine::Ref<HomePanel> HomePanel::instance;
bool HomePanel::buttonsPanelShowed = false;

namespace {

// Whether the world's saved level lies at or past its last level (nothing left to start).
bool WorldCompleted(const LevelManager& levels) {
  const int world = Config::WorldOrderIndex();
  return SaveManager::GetLevel(world) >= levels.LevelCount(world) - 1;
}

void ShowWorldCompleted() {
  MessagePopup* message =
      PopupManager::instance ? PopupManager::instance->CreateMessagePopup() : nullptr;
  if (!message) {
    engine::Log::Warning("HomePanel: no popup manager for \"This World Completed!\"");
    return;
  }
  message->SetMessageText("This World Completed!");
  message->Show();
}

}  // namespace

void HomePanel::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  isBusy = false;
  if (buttons) buttons->SetActive(false);  // faded in once the home board is built
  if (gameSceneButtons) gameSceneButtons->SetActive(false);
}

void HomePanel::Start() { SetLevelText(); }

void HomePanel::SetLevelText() {
  if (levelText) {
    levelText->SetText("LEVEL " + std::to_string(SaveManager::GetLevel(Config::WorldOrderIndex())));
  }
}

// ---------------------------------------------------------------------------------------------
// the button group

void HomePanel::ShowButtons() {
  if (!buttons) return;
  SetLevelText();
  buttons->SetActive(false);
  auto* group = buttons->GetComponent<engine::CanvasGroup>();
  if (!group) {
    buttons->SetActive(true);
    return;
  }
  engine::Tween::KillAll(*group);
  group->SetAlpha(0.0f);
  const float delay = buttonsPanelShowed ? 0.5f : 2.3f;
  const float duration = buttonsPanelShowed ? 2.0f : 1.0f;
  buttonsPanelShowed = true;
  engine::Ref<engine::GameObject> target(buttons.get());
  engine::TweenFade(*group, 1.0f, duration).SetDelay(delay).OnStart([target] {
    if (target) target->SetActive(true);
  });
}

void HomePanel::HideButtons() {
  if (!buttons) return;
  if (auto* group = buttons->GetComponent<engine::CanvasGroup>()) {
    engine::Tween::KillAll(*group);
    group->SetAlpha(0.0f);
  }
  buttons->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// the panel over a running level

void HomePanel::ShowHomePanel(bool isGameScene, float duration) {
  if (isBusy) return;
  if (CameraManager::instance) {
    CameraManager::instance->SetCameraDistance(CameraDistance::middle, 0.5f);
  }
  if (PathProgress::instance) PathProgress::instance->FadePathProgress(0.0f, 0.3f, 0.0f);
  if (homeSceneButtons) homeSceneButtons->SetActive(!isGameScene);
  if (gameSceneButtons) gameSceneButtons->SetActive(isGameScene);
  // Play hid the button group when it started the level; over the level it shows whole.
  if (buttons) {
    SetLevelText();
    if (auto* group = buttons->GetComponent<engine::CanvasGroup>()) {
      engine::Tween::KillAll(*group);
      group->SetAlpha(1.0f);
    }
    buttons->SetActive(true);
  }
  if (BackgroundPanel) {
    auto* group = BackgroundPanel->GetComponent<engine::CanvasGroup>();
    if (group) {
      engine::Tween::KillAll(*group);
      group->SetAlpha(0.0f);
    }
    BackgroundPanel->SetActive(true);
    if (group) {
      engine::TweenFade(*group, 1.0f, duration).SetEase(engine::Ease::InOutCubic);
    }
  }
  if (ButtonsPanel::instance) ButtonsPanel::instance->HideButtonsPanel(1.0f, 0.0f);
}

void HomePanel::ContinueButton() {
  if (isBusy) return;
  isBusy = true;
  if (CameraManager::instance) {
    CameraManager::instance->SetCameraDistance(CameraDistance::far, 0.5f);
  }
  if (PathProgress::instance) PathProgress::instance->FadePathProgress(1.0f, 0.5f, 0.0f);
  CloseHomePanel(0.5f);
  if (AdSystem::instance) AdSystem::instance->startBanner();
}

void HomePanel::CloseHomePanel(float duration) {
  engine::Ref<HomePanel> self(this);
  auto closed = [self] {
    if (!self) return;
    self->isBusy = false;
    if (self->BackgroundPanel) self->BackgroundPanel->SetActive(false);
    const bool walking = PlayerManager::instance && PlayerManager::instance->playerIsMoving;
    if (!walking && ButtonsPanel::instance) ButtonsPanel::instance->ShowButtonsPanel(1.0f, 0.0f);
  };
  auto* group = BackgroundPanel ? BackgroundPanel->GetComponent<engine::CanvasGroup>() : nullptr;
  if (!group) {
    closed();
    return;
  }
  engine::Tween::KillAll(*group);
  engine::TweenFade(*group, 0.0f, duration).SetEase(engine::Ease::InOutCubic).OnComplete(closed);
}

// ---------------------------------------------------------------------------------------------
// Play

void HomePanel::PlayButton() {
  if (isLoadLevelStarted) return;
  LevelManager* levels = LevelManager::instance.get();
  if (!levels) {
    engine::Log::Warning("HomePanel: Play without a level manager does nothing");
    return;
  }
  // Before the catalogue is built the count says nothing; the start checks again after it.
  if (levels->isLevelsCreated && WorldCompleted(*levels)) {
    ShowWorldCompleted();
    return;
  }
  isLoadLevelStarted = true;
  isBusy = true;
  if (SoundManager::instance) SoundManager::instance->PlaySound("levelStart");
  HideButtons();
  StartCoroutine(StartLevel());
}

engine::Routine HomePanel::StartLevel() {
  if (CameraManager::instance) CameraManager::instance->FollowPlayer(true, CameraDistance::follow);
  if (PlayerManager::instance) PlayerManager::instance->PlayTurnBackAnim();
  if (BoardManager::instance && BoardManager::instance->endObject) {
    auto* lines = BoardManager::instance->endObject->GetComponentInChildren<LineDrawer>();
    if (lines) lines->GlowColorOn(0.0f, 0.0f);
  }

  co_await engine::WaitUntil(
      [] { return LevelManager::instance && LevelManager::instance->isLevelsCreated; });
  if (WorldCompleted(*LevelManager::instance)) {
    isLoadLevelStarted = false;
    isBusy = false;
    ShowWorldCompleted();
    ShowButtons();
    co_return;
  }
  if (logoPopup) logoPopup->ClosePopup(0.0f);
  CloseHomePanel(2.0f);
  co_await engine::WaitForSeconds(1.0f);

  BoardManager* board = BoardManager::instance.get();
  if (!LevelManager::instance || !board) {
    engine::Log::Error("HomePanel: no level manager or board to start the level on");
    co_return;
  }
  const int level = SaveManager::GetLevel(Config::WorldOrderIndex());
  LevelManager::instance->levelID = level;
  board->InitGame(level, false);
  if (PlayerManager::instance) PlayerManager::instance->moveEndPath();

  // The flight starts once the character stands on the new board's start.
  co_await engine::WaitUntil(
      [] { return !PlayerManager::instance || PlayerManager::instance->onStartPoint; });
  board = BoardManager::instance.get();
  if (!board || !board->levelHolder || !CameraManager::instance) co_return;
  CameraManager::instance->SetCameraWithBoardSize(
      board->boardSize, board->levelHolder->transform().position(), 2.0f, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// world changes

void HomePanel::LoadNextScene() {
  if (NimbrelManager::instance) NimbrelManager::instance->SendEvent("worldChanged");
  Config::WorldOrderIndex(Config::nextOrderIndex());
  if (!engine().LoadScene(Config::WorldID())) {
    engine::Log::Error("HomePanel: no scene for world " + std::to_string(Config::WorldID()));
  }
}

void HomePanel::GotoHomeScene() {
  if (!engine().LoadScene(Config::WorldID())) {
    engine::Log::Error("HomePanel: no scene for world " + std::to_string(Config::WorldID()));
  }
}
