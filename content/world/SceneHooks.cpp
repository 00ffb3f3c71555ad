// The world scene's hooks into its UI. Each looks its manager up when it is called, so the
// order in which the scene makes its objects does not matter, and a scene without that
// manager (a test's) does nothing there.
#include "content/world/SceneHooks.h"

#include "content/popups/RateRequest.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/NecessaryObject.h"
#include "ui/ButtonsPanel.h"
#include "ui/GoldManager.h"
#include "ui/HomePanel.h"
#include "ui/NewWorldPopup.h"
#include "ui/PathProgress.h"
#include "ui/TutorialManager.h"
#include "ui/levelPopup.h"

namespace content {

// Fills the callback slots of the pieces, the camera, the collectibles and the board, so a call
// from play ends in a menu, the tutorial or the gold count. The callbacks capture nothing, which
// lets them outlive the wiring call without holding any scene object. Where a callback needs an
// instance, it tests it on each call and skips that step when there is none.
void WirePieceHooks(BlockGroupsManager& pieces) {
  pieces.tutorial.stop = [] {
    if (TutorialManager::instance) TutorialManager::instance->StopTutorial();
  };
  pieces.tutorial.show = [](float delay) {
    if (!TutorialManager::instance) return;
    // Cleared before the call, so ShowTutorial starts with the flag false even if an earlier
    // showing had set it.
    TutorialManager::instance->isTutorialShowed = false;
    TutorialManager::instance->ShowTutorial(delay);
  };
}

void WireCameraHooks(CameraManager& camera) {
  // The function itself is the hook, so whatever the camera passes reaches it directly.
  camera.hooks.rateRequest = ShowRateRequest;
  camera.hooks.remindHint = [] {
    if (ButtonsPanel::instance) ButtonsPanel::instance->RemindHintAfter();
  };
}

void WireCollectibleHooks(NecessaryObject& collectible) {
  // The amount comes from the collectible and is passed on unchanged; no instance is looked up
  // here.
  collectible.payGold = [](int gold) { GoldManager::IncreaseGoldCount(gold); };
}

// Sets the same board.ui members as WireBoardUi, so if both run on one board the later call
// decides.
void WireBoardHooks(BoardManager& board) {
  BoardManager::UiHooks& ui = board.ui;
  ui.enterStartScene = [] {
    // The zeros ask for no opacity, and each menu is tested separately so that a missing one does
    // not stop the others from hiding.
    if (HomePanel::instance) HomePanel::instance->HideButtons();
    if (PathProgress::instance) PathProgress::instance->FadePathProgress(0.0f, 0.0f, 0.0f);
    if (ButtonsPanel::instance) ButtonsPanel::instance->HideButtonsPanel(0.0f, 0.0f);
    if (HomePanel::instance && HomePanel::instance->backgroundImage) {
      HomePanel::instance->backgroundImage->SetColor({1.0f, 1.0f, 1.0f, 80.0f / 255.0f});
    }
  };
  ui.showHomeButtons = [] {
    if (HomePanel::instance) HomePanel::instance->ShowButtons();
  };
  ui.showProgress = [](int count, bool onlyLines) {
    if (PathProgress::instance) PathProgress::instance->GlowPoints(count, nullptr, onlyLines);
  };
  ui.glowProgressEnd = [] {
    if (PathProgress::instance) PathProgress::instance->GlowEndPoint();
  };
  ui.openNewWorldPopup = [](int levelID, int nextOrderIndex) {
    return NewWorldPopup::Open(levelID, nextOrderIndex);
  };
  ui.openLevelPopup = [](int levelID, float delay) {
    if (levelPopup::instance) levelPopup::instance->OpenPopup(levelID, delay);
  };
  ui.boardRisen = [](int necessaryCount, int levelID) {
    // One lookup serves all three calls: the points and the level text are set before the fade to
    // full opacity is requested, so the bar comes in with the new level's contents.
    if (PathProgress* progress = PathProgress::instance.get()) {
      progress->CreatePoints(necessaryCount);
      progress->SetLevelText(levelID);
      progress->FadePathProgress(1.0f, 0.5f, 0.0f);
    }
    if (ButtonsPanel::instance) ButtonsPanel::instance->ShowButtonsPanel(1.0f, 0.0f);
  };
}

}  // namespace content
