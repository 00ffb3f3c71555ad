// The services' kept managers: remote configuration with analytics (NimbrelManager), the
// analytics queue (AnalyticsService) and the backend client with its log upload (Api,
// LogOutputHandler), each made once a run and kept across scene loads.
#pragma once

namespace engine {
class Engine;
}

namespace content {

// Makes each one that does not exist yet. The backend client is made only when the
// installation names a backend: without one the game's reports find no client and nothing is
// stored as sent (the one-time device report waits for a backend that can take it).
void EnsureServiceManagers(engine::Engine& e);

}  // namespace content
