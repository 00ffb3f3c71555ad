// The managers that live for the whole run: made with the first world scene, kept after.
#pragma once

namespace engine {
class Engine;
}

namespace content {

// Makes every kept manager that does not exist yet: the level catalogue, sound, confetti,
// popups, the scene changer's curtain and the services' managers (EnsureServiceManagers:
// remote configuration, analytics and, with a backend configured, the backend client). The
// adverts' manager comes with its client: until then the game's calls into it find no
// instance and do nothing.
void EnsureKeptManagers(engine::Engine& e);

}  // namespace content
