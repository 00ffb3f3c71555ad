// The start-up's kept managers, each made once.
#include "content/startup/StartupManagers.h"

#include "content/startup/SceneChangerBuilder.h"
#include "engine/core/Engine.h"
#include "services/NimbrelManager.h"
#include "ui/SceneChanger.h"

namespace content {

void EnsureStartupManagers(engine::Engine& e) {
  if (!SceneChanger::instance) BuildSceneChanger(e);
  if (!NimbrelManager::instance) {
    e.CreateGameObject("NimbrelManager").AddComponent<NimbrelManager>();
  }
}

}  // namespace content
