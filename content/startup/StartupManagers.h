// The kept managers the start-up scenes need before any world: the scene changer's curtain and
// the remote-configuration manager, whose fetch the loading bar waits for.
#pragma once

namespace engine {
class Engine;
}

namespace content {

// Makes each one that does not exist yet; both survive every scene load after.
void EnsureStartupManagers(engine::Engine& e);

}  // namespace content
