// One frame of a world scene at the hardest built-in level (the first world's level 38) while a
// finger drags a piece over the board: touch handling, the drag, triggers, tweens, animators,
// layout, gathering and batching, without a GL context. The frame's draw calls are counters.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "levels/LevelManager.h"
#include "scene/BlockGroup.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/PlayerManager.h"
#include "services/Config.h"
#include "ui/HomePanel.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// One frame of the drag, kept out of line so callgrind can count a frame's instructions alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*DragFrame*' bench_play
[[gnu::noinline]] void DragFrame(Engine& world, glm::vec2 start, int frame) {
  // Back and forth over the board, so the anchor keeps entering cells.
  const float t = static_cast<float>(frame % 120) / 60.0f;
  const float sweep = t < 1.0f ? t : 2.0f - t;
  Input::QueuePointerMove(0, start + glm::vec2(300.0f * sweep, 500.0f * sweep));
  world.Frame(kStep);
}

bool Playable() {
  if (Config::isGameBusy || !BlockGroupsManager::instance) return false;
  if (CameraManager::instance && CameraManager::instance->isCameraSendToNewLevel) return false;
  const auto& pieces = BlockGroupsManager::instance->waitingBlockGroups;
  for (std::size_t q = 0; q < pieces.size(); ++q) {
    const BlockGroup* piece = BlockGroupsManager::instance->Group(q);
    if (!piece || piece->isUnmovable) return false;
  }
  return !pieces.empty();
}

void BM_PlayFrameHardestLevelDuringDrag(benchmark::State& state) {
  auto previous = PlayerPrefs::SetStore(std::make_unique<MemoryStore>());
  {
    Engine world;
    AddEngineSystems(world, nullptr);
    content::RegisterScenes(world);
    world.LoadScene("WaterScene");
    for (int i = 0; i < 600 && !(HomePanel::instance && LevelManager::instance &&
                                 LevelManager::instance->isLevelsCreated);
         ++i) {
      world.Frame(kStep);
    }
    // The world's last level: Play on the home panel would call the world completed, so the
    // level starts the way Play starts it, without the panel.
    LevelManager::instance->levelID = 38;
    BoardManager::instance->InitGame(38);
    PlayerManager::instance->moveEndPath();
    for (int i = 0; i < 1200 && !PlayerManager::instance->onStartPoint; ++i) world.Frame(kStep);
    CameraManager::instance->SetCameraWithBoardSize(
        BoardManager::instance->boardSize,
        BoardManager::instance->levelHolder->transform().position(), 2.0f, 0.0f);
    for (int i = 0; i < 1200 && !Playable(); ++i) world.Frame(kStep);
    if (!Playable()) {
      state.SkipWithError("the hardest level never became playable");
    } else {
      BlockGroup& piece = *BlockGroupsManager::instance->Group(0);
      const Camera& camera = *CameraManager::instance->cam;
      const glm::vec3 at = camera.WorldToScreenPoint(piece.transform().position());
      const glm::vec2 start{at.x, at.y};
      Input::QueuePointerDown(0, start);
      for (int i = 0; i < 5; ++i) world.Frame(kStep);
      int frame = 0;
      for (auto _ : state) {
        DragFrame(world, start, frame++);
        benchmark::ClobberMemory();
      }
      const RenderStats& s = world.GetSystem<RenderSystem>()->stats();
      state.counters["drawCalls"] = s.drawCalls;
      state.counters["shadowDraws"] = s.shadowDrawCalls;
      state.counters["uiDraws"] = s.uiDrawCalls;
      state.counters["objects"] = static_cast<double>(world.objectCount());
      Input::QueuePointerUp(0, start);
    }
  }
  PlayerPrefs::SetStore(std::move(previous));
}
BENCHMARK(BM_PlayFrameHardestLevelDuringDrag)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
