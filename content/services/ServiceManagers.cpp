// The services' kept managers, each on an object of its own name.
#include "content/services/ServiceManagers.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/AnalyticsService.h"
#include "services/Api.h"
#include "services/InstallSettings.h"
#include "services/LogOutputHandler.h"
#include "services/NimbrelManager.h"

namespace content {

void EnsureServiceManagers(engine::Engine& e) {
  // The queue first, so the manager's events have somewhere to go from the start.
  if (!AnalyticsService::instance) {
    e.CreateGameObject("AnalyticsService").AddComponent<AnalyticsService>();
  }
  if (!NimbrelManager::instance) {
    e.CreateGameObject("NimbrelManager").AddComponent<NimbrelManager>();
  }
  if (!Api::instance && !InstallSettings::Current().backendUrl.empty()) {
    engine::GameObject& api = e.CreateGameObject("Api");
    api.AddComponent<Api>();
    api.AddComponent<LogOutputHandler>();
  }
}

}  // namespace content
