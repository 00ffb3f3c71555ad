// The scene list: each entry a builder from content/.
#include "content/Scenes.h"

#include "content/showcase/ShowcaseScene.h"
#include "content/world/WorldScene.h"
#include "engine/core/Engine.h"
#include "services/Config.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
  // The world scenes: build index = world ID.
  for (const auto& [worldID, name] : Config::world_scenes) {
    const int id = worldID;
    engine.RegisterScene(id, name, [id] { WorldScene::Build(id); });
  }
  engine.RegisterScene(kShowcaseBuildIndex, "showcase", [] { ShowcaseScene::Build(); });
}

}  // namespace content
