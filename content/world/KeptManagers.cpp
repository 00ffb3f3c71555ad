// The run's kept managers, each made once and marked to survive scene loads.
#include "content/world/KeptManagers.h"

#include "content/ads/AdSystemBuilder.h"
#include "content/audio/SoundManagerTemplate.h"
#include "content/effects/ConfettiTemplate.h"
#include "content/popups/PopupManagerBuilder.h"
#include "content/services/ServiceManagers.h"
#include "content/startup/SceneChangerBuilder.h"
#include "engine/core/Engine.h"
#include "levels/LevelManager.h"
#include "scene/ConfettiManager.h"
#include "scene/SoundManager.h"
#include "ui/PopupManager.h"
#include "ui/SceneChanger.h"

namespace content {

// Fills in whichever managers the run still lacks, so each world build can call it again: an
// instance that is already set skips its builder.
void EnsureKeptManagers(engine::Engine& e) {
  if (!LevelManager::instance) {
    engine::GameObject& object = e.CreateGameObject("LevelManager");
    object.AddComponent<LevelManager>();
  }
  if (!SoundManager::instance) CreateSoundManager(e);
  if (!ConfettiManager::instance) BuildConfettiManager(e);
  if (!PopupManager::instance) BuildPopupManager(e);
  if (!SceneChanger::instance) BuildSceneChanger(e);
  // These two calls are made on every pass with no instance check here, so both have to cope with
  // managers left from an earlier scene.
  EnsureAdSystem(e);
  EnsureServiceManagers(e);
}

}  // namespace content
