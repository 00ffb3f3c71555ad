// One frame of each world's play scene with its ground and scenery: the world's largest built-in
// board (the first world's for worlds the built-in levels leave empty), reached as play reaches it (built beyond the home board, walked to, framed), while a
// finger drags a piece over it. Without a GL context, so the figure is the frame's CPU work:
// touch handling, triggers, tweens, animators, layout, gathering and batching. The counters are
// the frame's draw calls (all of them, the shadow pass's and the UI's among them), those the
// same frame needs with the ground and scenery hidden, those a frame two seconds later takes
// with the first piece's hint ghost shown, then two seconds after two more hints, and the
// scenery objects laid out.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchScene.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "levels/LevelManager.h"
#include "progress/WorldBar.h"
#include "scene/BlockGroup.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/HintManager.h"
#include "scene/PlayerManager.h"
#include "scene/WorldManager.h"
#include "services/Config.h"
#include "ui/HomePanel.h"

using namespace engine;

namespace {

// The world's level with the most board cells (the last of equals).
int LargestLevel(int orderIndex) {
  const LevelManager& levels = *LevelManager::instance;
  int best = 0;
  std::int64_t bestCells = -1;
  for (int id = 1; id < levels.LevelCount(orderIndex); ++id) {
    const Level* level = levels.FindLevel(orderIndex, id);
    if (!level) continue;
    const std::int64_t cells =
        std::int64_t{level->boardTypes.Size().x} * std::int64_t{level->boardTypes.Size().y};
    if (cells >= bestCells) {
      best = id;
      bestCells = cells;
    }
  }
  return best;
}

int OrderIndexOf(int worldID) {
  for (std::size_t i = 0; i < Config::worldsOrder.size(); ++i) {
    if (Config::worldsOrder[i] == worldID) return static_cast<int>(i);
  }
  return 0;
}

void SetSceneryShown(bool shown) {
  WorldManager* manager = WorldManager::instance.get();
  if (!manager) return;
  if (manager->groundParent) manager->groundParent->SetActive(shown);
  if (manager->environmentParent) manager->environmentParent->SetActive(shown);
}

void BM_WorldPlayFrameDuringDrag(benchmark::State& state) {
  const int worldID = static_cast<int>(state.range(0));
  auto previous = PlayerPrefs::SetStore(std::make_unique<MemoryStore>());
  Config::ResetToDefaults();
  {
    Engine world;
    AddEngineSystems(world, nullptr);
    content::RegisterScenes(world);
    const int orderIndex = OrderIndexOf(worldID);
    Config::WorldOrderIndex(orderIndex);
    world.LoadScene(worldID);
    progresstest::WaitForHome(world);
    // The built-in levels fill only the first two worlds of the order; a world without any
    // plays the first world's, on its own ground, in its own colours.
    LevelManager& levels = *LevelManager::instance;
    if (levels.LevelCount(orderIndex) <= 1) levels.WorldsLevels[orderIndex] = levels.WorldsLevels[0];
    const int level = LargestLevel(orderIndex);
    LevelManager::instance->levelID = level;
    // The home panel goes as Play closes it (a locked world's Play would not start).
    HomePanel::instance->CloseHomePanel(0.0f);
    if (!benchscene::StartLevel(world, level)) {
      state.SkipWithError("the world's largest level never became playable");
    } else {
      const glm::vec2 start = benchscene::GrabFirstPiece(world);
      int frame = 0;
      auto step = [&] { benchscene::SweepFrame(world, start, frame); };
      for (auto _ : state) {
        step();
        benchmark::ClobberMemory();
      }
      // The counters always come from the same moment of the sweep, its far end.
      while (frame % 120 != 61) step();
      RenderSystem& renderer = *world.GetSystem<RenderSystem>();
      const RenderStats s = renderer.stats();
      WorldManager* manager = WorldManager::instance.get();
      const int scenery = manager && manager->environmentParent
                              ? static_cast<int>(
                                    manager->environmentParent->transform().children().size())
                              : 0;
      SetSceneryShown(false);
      renderer.Draw();
      const RenderStats bare = renderer.stats();
      SetSceneryShown(true);
      // A hint ghost is one see-through layer: its parts and the other ghosts' share draws.
      int hinted = 0;
      int threeHints = 0;
      if (HintManager::instance) {
        HintManager::instance->ShowHint();
        for (int i = 0; i < 120; ++i) step();
        hinted = renderer.stats().drawCalls;
        HintManager::instance->ShowHint();
        HintManager::instance->ShowHint();
        for (int i = 0; i < 120; ++i) step();
        threeHints = renderer.stats().drawCalls;
      }
      state.counters["level"] = level;
      state.counters["drawCalls"] = s.drawCalls;
      state.counters["shadowDraws"] = s.shadowDrawCalls;
      state.counters["uiDraws"] = s.uiDrawCalls;
      state.counters["bareDrawCalls"] = bare.drawCalls;
      state.counters["hintedDrawCalls"] = hinted;
      state.counters["threeHintsDrawCalls"] = threeHints;
      state.counters["scenery"] = scenery;
      state.counters["objects"] = static_cast<double>(world.objectCount());
      Input::QueuePointerUp(0, start);
    }
  }
  Config::ResetToDefaults();
  PlayerPrefs::SetStore(std::move(previous));
}
// 1 Water, 2 Forest, 3 Lava, 4 Underworld, 5 Swamp
BENCHMARK(BM_WorldPlayFrameDuringDrag)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
