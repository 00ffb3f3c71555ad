// Registers every scene of the game with the engine, by build index and name.
#pragma once

namespace engine {
class Engine;
}

namespace content {

// The start-up scenes sit beside the worlds' build indexes (1 to 6, the world IDs): the run
// opens the start-up scene, which goes on to the consent screen or the loading screen.
inline constexpr int kStartupBuildIndex = 0;      // "loading"
inline constexpr int kConsentBuildIndex = 7;      // "GDPR"
inline constexpr int kLoadingBarBuildIndex = 8;   // "VelloadDemo"
inline constexpr const char* kStartupSceneName = "loading";
// The build index of the showcase scene: after every scene the game itself will have.
inline constexpr int kShowcaseBuildIndex = 100;

void RegisterScenes(engine::Engine& engine);

}  // namespace content
