// The start-up's kept managers, each made once.
#include "content/startup/StartupManagers.h"

#include "content/services/ServiceManagers.h"
#include "content/startup/SceneChangerBuilder.h"
#include "engine/core/Engine.h"
#include "ui/SceneChanger.h"

namespace content {

void EnsureStartupManagers(engine::Engine& e) {
  if (!SceneChanger::instance) BuildSceneChanger(e);
  EnsureServiceManagers(e);
}

}  // namespace content
