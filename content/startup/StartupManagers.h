// The kept managers the start-up scenes make before any world: the scene changer's curtain and
// the services, which start on their own (the remote-configuration fetch the loading bar waits
// for, analytics, the backend's device report and user hit). The level catalogue is not among
// them: it is built with the first world, from the remote values applied by then. The adverts
// start with the loading screen, after the consent screen: they read the player's answer once.
#pragma once

namespace engine {
class Engine;
}

namespace content {

// Makes each one that does not exist yet; every one survives the scene loads after.
void EnsureStartupManagers(engine::Engine& e);

}  // namespace content
