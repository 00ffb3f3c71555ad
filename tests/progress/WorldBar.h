// A world scene's progress bar for tests and benchmarks: the bar and the in-game buttons as the
// scene wires them, and a level of the built-in world played from the home panel's Play as a
// player starts it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelManager.h"
#include "scene/BlockGroup.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/PlayerManager.h"
#include "services/Config.h"
#include "services/SaveManager.h"
#include "ui/ButtonsPanel.h"
#include "ui/HomePanel.h"
#include "ui/PathProgress.h"

namespace progresstest {

inline constexpr float kStep = 1.0f / 60.0f;

// The scene's progress bar as its builder wired it, with the in-game buttons beside it; null
// when the scene has only a bare stand-in of either.
inline PathProgress* WorldBar() {
  const bool buttons = ButtonsPanel::instance && ButtonsPanel::instance->homeButton;
  const bool bar = PathProgress::instance && PathProgress::instance->mask;
  return buttons && bar ? PathProgress::instance.get() : nullptr;
}

// Frames until the world's home board stands and the catalogue is built; false if never.
inline bool WaitForHome(engine::Engine& world) {
  for (int i = 0; i < 600; ++i) {
    if (HomePanel::instance && LevelManager::instance && LevelManager::instance->isLevelsCreated) {
      return true;
    }
    world.Frame(kStep);
  }
  return false;
}

// Every piece movable and nothing busy: the level has risen.
inline bool Playable() {
  if (Config::isGameBusy || !BlockGroupsManager::instance) return false;
  if (CameraManager::instance && CameraManager::instance->isCameraSendToNewLevel) return false;
  const auto& pieces = BlockGroupsManager::instance->waitingBlockGroups;
  for (std::size_t q = 0; q < pieces.size(); ++q) {
    const BlockGroup* piece = BlockGroupsManager::instance->Group(q);
    if (!piece || piece->isUnmovable) return false;
  }
  return !pieces.empty();
}

// The level saved as the world's current one and a finger's tap on Play once it has faded in:
// the home panel goes, the character walks on and the camera flies to the risen board. False
// if Play never showed or the level never became playable.
inline bool PlayLevel(engine::Engine& world, int levelID) {
  SaveManager::SetLevel(Config::WorldOrderIndex(), levelID);
  constexpr const char* kPlay = "Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton";
  const engine::CanvasGroup* group = nullptr;
  for (int i = 0; i < 600 && !(group && group->alpha() >= 0.99f); ++i) {
    world.Frame(kStep);
    engine::GameObject* play = world.Find(kPlay);
    group = play && play->activeInHierarchy() ? play->GetComponent<engine::CanvasGroup>() : nullptr;
  }
  if (!group) return false;
  const engine::Rect r = world.Find(kPlay)->GetComponent<engine::RectTransform>()->screenRect();
  const glm::vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  engine::Input::QueuePointerDown(0, at);
  world.Frame(kStep);
  engine::Input::QueuePointerUp(0, at);
  world.Frame(kStep);
  for (int i = 0; i < 60 * 30 && !Playable(); ++i) world.Frame(kStep);
  return Playable() && LevelManager::instance->levelID == levelID;
}

}  // namespace progresstest
