// Puts the engine's systems into an engine in the order one frame needs them: input before
// the UI that reads it, the UI's layout before the renderer that paints it over the 3D view.
#pragma once

namespace engine {

class Engine;
class Platform;

// `platform` may be null (tests without a backend): then nothing is drawn, the rest runs.
void AddEngineSystems(Engine& engine, Platform* platform);

}  // namespace engine
