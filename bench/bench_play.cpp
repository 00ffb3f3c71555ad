// One frame of a world scene at the hardest built-in level (the first world's level 38) while a
// finger drags a piece over the board: touch handling, the drag, triggers, tweens, animators,
// layout, gathering and batching, without a GL context. The frame's draw calls are counters.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchScene.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/WorldBar.h"

using namespace engine;

namespace {

// One frame of the drag, kept out of line so callgrind can count a frame's instructions alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*DragFrame*' bench_play
[[gnu::noinline]] void DragFrame(Engine& world, glm::vec2 start, int& frame) {
  benchscene::SweepFrame(world, start, frame);
}

void BM_PlayFrameHardestLevelDuringDrag(benchmark::State& state) {
  auto previous = PlayerPrefs::SetStore(std::make_unique<MemoryStore>());
  {
    Engine world;
    AddEngineSystems(world, nullptr);
    content::RegisterScenes(world);
    world.LoadScene("WaterScene");
    progresstest::WaitForHome(world);
    // The world's last level: Play on the home panel would call the world completed, so the
    // level starts the way Play starts it, without the panel.
    if (!benchscene::StartLevel(world, 38)) {
      state.SkipWithError("the hardest level never became playable");
    } else {
      const glm::vec2 start = benchscene::GrabFirstPiece(world);
      int frame = 0;
      for (auto _ : state) {
        DragFrame(world, start, frame);
        benchmark::ClobberMemory();
      }
      benchscene::CountDraws(state, world);
      Input::QueuePointerUp(0, start);
    }
  }
  PlayerPrefs::SetStore(std::move(previous));
}
BENCHMARK(BM_PlayFrameHardestLevelDuringDrag)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
