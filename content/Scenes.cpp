// The scene list: each entry a builder from content/.
#include "content/Scenes.h"

#include "content/showcase/ShowcaseScene.h"
#include "content/startup/GdprScene.h"
#include "content/startup/LoadingScene.h"
#include "content/startup/VelloadDemoScene.h"
#include "content/world/WorldScene.h"
#include "engine/core/Engine.h"
#include "services/Config.h"
#include "ui/loading.h"

namespace content {

// Fills the engine's scene list, pairing each build index and name with a function that builds the
// scene when it is called. Nothing is built here. World scenes come from the table in Config; the
// others have fixed indexes that must not collide with a world ID.
void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(kStartupBuildIndex, kStartupSceneName, [] { LoadingScene::Build(); });
  // The world scenes: build index = world ID.
  for (const auto& [worldID, name] : Config::world_scenes) {
    // A plain copy, since C++17 does not let a lambda capture a structured binding.
    const int id = worldID;
    engine.RegisterScene(id, name, [id] { WorldScene::Build(id); });
  }
  engine.RegisterScene(kConsentBuildIndex, loading::consentScene, [] { GdprScene::Build(); });
  engine.RegisterScene(kLoadingBarBuildIndex, loading::loadingScene,
                       [] { VelloadDemoScene::Build(); });
  engine.RegisterScene(kShowcaseBuildIndex, "showcase", [] { ShowcaseScene::Build(); });
}

}  // namespace content
