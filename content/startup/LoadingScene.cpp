// The start-up scene: what stays for the whole run is made here first.
#include "content/startup/LoadingScene.h"

#include "content/startup/StartupLook.h"
#include "content/startup/StartupManagers.h"
#include "engine/core/Engine.h"
#include "ui/loading.h"

namespace content {

void LoadingScene::Build() {
  engine::Engine& e = engine::Engine::Current();
  EnsureStartupManagers(e);
  startup::BuildStartupCanvas(e, true);
  e.CreateGameObject("loading").AddComponent<loading>();
}

}  // namespace content
