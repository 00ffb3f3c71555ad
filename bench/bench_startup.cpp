// From the start of a run to the first frame with the home panel: the engine made with its
// systems, every scene registered, then the start-up scene, the loading screen (the remote
// values with no service address, as an offline install has them) and the first world built,
// frame by frame on the fixed 1/60 s clock, without a GL context. A player who has answered the
// consent screen starts this way on every run after the first.
//
// Each iteration is a fresh run on a fresh store; "firstRunMs" is the first one, which also
// synthesizes the music a process makes once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineSystems.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/Config.h"
#include "services/RemoteConfig.h"
#include "services/SaveKeys.h"
#include "ui/HomePanel.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMostFrames = 600;  // a start that has not shown the home panel by 10 s failed

// One run of the game up to the first home-panel frame; the frames it took, or 0.
int RunToHomePanel() {
  Config::ResetToDefaults();
  InstanceRegistry::ResetAll();
  RemoteConfig::DefaultInstance().Reset();
  PlayerPrefs::SetStore(std::make_unique<MemoryStore>());
  PlayerPrefs::SetInt(SaveKeys::resultGdpr, 1);
  Engine world;
  AddEngineSystems(world, nullptr);
  content::RegisterScenes(world);
  Config::WorldOrderIndex(0);
  world.LoadScene(content::kStartupBuildIndex);
  for (int frame = 1; frame <= kMostFrames; ++frame) {
    world.Frame(kStep);
    if (HomePanel::instance && HomePanel::instance->gameObject().activeInHierarchy()) {
      return frame;
    }
  }
  return 0;
}

void BM_StartToFirstHomePanelFrame(benchmark::State& state) {
  AudioSystem::SetForceSilent(true);
  Log::SetEcho(false);  // each run's start-up lines would bury the figures
  auto previous = PlayerPrefs::SetStore(std::make_unique<MemoryStore>());
  const auto began = std::chrono::steady_clock::now();
  const int firstFrames = RunToHomePanel();
  const std::chrono::duration<double, std::milli> first = std::chrono::steady_clock::now() - began;
  if (firstFrames == 0) state.SkipWithError("the home panel never came");
  int frames = firstFrames;
  for (auto _ : state) {
    frames = RunToHomePanel();
    benchmark::ClobberMemory();
  }
  state.counters["frames"] = frames;
  state.counters["firstRunMs"] = first.count();
  InstanceRegistry::ResetAll();
  RemoteConfig::DefaultInstance().Reset();
  PlayerPrefs::SetStore(std::move(previous));
  Log::SetEcho(true);
}
BENCHMARK(BM_StartToFirstHomePanelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
