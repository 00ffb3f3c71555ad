// The world scene's hooks into its UI. Each looks its manager up when it is called, so the
// order in which the scene makes its objects does not matter, and a scene without that
// manager (a test's) does nothing there.
#include "content/world/SceneHooks.h"

#include "content/popups/RateRequest.h"
#include "scene/BlockGroupsManager.h"
#include "scene/CameraManager.h"
#include "scene/NecessaryObject.h"
#include "ui/ButtonsPanel.h"
#include "ui/GoldManager.h"
#include "ui/TutorialManager.h"

namespace content {

void WirePieceHooks(BlockGroupsManager& pieces) {
  pieces.tutorial.stop = [] {
    if (TutorialManager::instance) TutorialManager::instance->StopTutorial();
  };
  pieces.tutorial.show = [](float delay) {
    if (!TutorialManager::instance) return;
    TutorialManager::instance->isTutorialShowed = false;
    TutorialManager::instance->ShowTutorial(delay);
  };
}

void WireCameraHooks(CameraManager& camera) {
  camera.hooks.rateRequest = ShowRateRequest;
  camera.hooks.remindHint = [] {
    if (ButtonsPanel::instance) ButtonsPanel::instance->RemindHintAfter();
  };
}

void WireCollectibleHooks(NecessaryObject& collectible) {
  collectible.payGold = [](int gold) { GoldManager::IncreaseGoldCount(gold); };
}

}  // namespace content
