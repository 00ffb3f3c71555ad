// The managers that live for the whole run: made with the first world scene, kept after.
#pragma once

namespace engine {
class Engine;
}

namespace content {

// Makes every kept manager that does not exist yet: the level catalogue, sound, confetti,
// popups and the scene changer's curtain. The services' managers (analytics, backend, adverts)
// come with their clients: until then the game's calls into them find no instance and do
// nothing, and nothing is stored as sent (the one-time device report waits for a backend that
// can take it).
void EnsureKeptManagers(engine::Engine& e);

}  // namespace content
