// Registers every scene of the game with the engine, by build index and name.
#pragma once

namespace engine {
class Engine;
}

namespace content {

// The build index of the showcase scene: after every scene the game itself will have.
inline constexpr int kShowcaseBuildIndex = 100;

void RegisterScenes(engine::Engine& engine);

}  // namespace content
