// The managers that live for the whole run: made with the first world scene, kept after.
#pragma once

namespace engine {
class Engine;
}

namespace content {

// Makes every kept manager that does not exist yet: the level catalogue (built at once, so
// the home level is there before any board), sound, confetti, popups and the services.
void EnsureKeptManagers(engine::Engine& e);

}  // namespace content
