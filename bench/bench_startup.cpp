// From the start of a run to the first frame with the home panel: the engine made with its
// systems, every scene registered, then the start-up scene, the loading screen (the remote
// values with no service address, as an offline install has them) and the first world built,
// frame by frame on the fixed 1/60 s clock, without a GL context. A player who has answered the
// consent screen starts this way on every run after the first.
//
// Each iteration is a fresh run on a fresh store; "firstRunMs" is the first one, which also
// synthesizes the music a process makes once.
//
// Beside it, whole processes: the game's headless start to its first home-panel frame against
// a bare SDL2 + EGL program (bench/bare) that opens its context and draws.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

// Time from starting a program to the first line it prints (its first frame is out), or a
// negative number when it printed none or failed; what it does after that is not counted.
double MillisecondsToFirstLine(const std::string& command) {
  const auto began = std::chrono::steady_clock::now();
  FILE* out = popen(command.c_str(), "r");
  if (!out) return -1.0;
  char line[4096];
  const bool said = std::fgets(line, sizeof line, out) != nullptr;
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
  while (std::fgets(line, sizeof line, out)) {
  }
  const int rc = pclose(out);
  return said && rc == 0 ? took.count() : -1.0;
}

// Whole processes, as a player's start is: the game headless (its GL context opened, the
// renderer attached, the consent answered) from exec to its first frame with the home panel,
// which its script reports with a line; and the bare SDL2 + EGL program from exec to its line
// after its one triangle is drawn. Both pay for loading the GL driver; "timesBare" is the
// game's time over the bare program's, measured in turns in this one benchmark.
void BM_ProcessStartToFirstHomePanelFrame(benchmark::State& state) {
  std::string made = (std::filesystem::temp_directory_path() / "trailmaze-bench-XXXXXX").string();
  if (!mkdtemp(made.data())) {
    state.SkipWithError("no scratch directory");
    return;
  }
  const std::string scratch = made;
  const std::string script = scratch + "/home.jsonl";
  std::ofstream(script) << "{\"waitUntil\": {\"active\": "
                           "\"Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton\", "
                           "\"timeout\": 30}}\n"
                           "{\"dump\": \"Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton\"}\n";
  const std::string quiet = " 2>/dev/null";
  const std::string game = "XDG_DATA_HOME=" + scratch + " XDG_CONFIG_HOME=" + scratch +
                           " TRAILMAZE_AUDIO=silent " TRAILMAZE_GAME_PROGRAM
                           " --headless --pref result_gdpr=1 --script " + script + quiet;
  const std::string bare = std::string(TRAILMAZE_BARE_PROGRAM) + quiet;
  double gameMs = 0.0, bareMs = 0.0;
  // A first run of each warms the caches.
  bool failed = MillisecondsToFirstLine(bare) < 0.0 || MillisecondsToFirstLine(game) < 0.0;
  for (auto _ : state) {
    if (failed) break;
    const double g = MillisecondsToFirstLine(game);
    state.PauseTiming();
    const double b = MillisecondsToFirstLine(bare);
    state.ResumeTiming();
    failed = g < 0.0 || b < 0.0;
    gameMs += g;
    bareMs += b;
  }
  if (failed) state.SkipWithError("the game or the bare program failed to run");
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["gameMs"] = gameMs / n;
  state.counters["bareMs"] = bareMs / n;
  state.counters["timesBare"] = bareMs > 0.0 ? gameMs / bareMs : 0.0;
  std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_ProcessStartToFirstHomePanelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
