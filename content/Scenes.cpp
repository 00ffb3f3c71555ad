// The scene list: each entry a builder from content/.
#include "content/Scenes.h"

#include "content/showcase/ShowcaseScene.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(kShowcaseBuildIndex, "showcase", [] { ShowcaseScene::Build(); });
}

}  // namespace content
