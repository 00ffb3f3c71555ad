// One frame of a world scene in play with the menus on screen: the in-game buttons shown, the
// level popup open over the board and the progress bar filling, on the first world's level with
// the most necessary cells that is not its last (whose popup is the world-completed message).
// Touch handling, tweens, animators, UI layout and the paint walk, gathering and batching,
// without a GL context; the frame's draw calls are counters.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchScene.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "levels/LevelManager.h"
#include "services/Config.h"
#include "progress/WorldBar.h"
#include "puzzle/BoardRoute.h"
#include "puzzle/BoardTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/ButtonsPanel.h"
#include "ui/PathProgress.h"
#include "ui/levelPopup.h"

using namespace engine;
using progresstest::kStep;

namespace {

int MostNecessaryCellsLevel(const LevelManager& levels) {
  int best = 0;
  std::size_t most = 0;
  for (int id = 1; id < levels.LevelCount(0) - 1; ++id) {
    const Level* level = levels.FindLevel(0, id);
    if (!level) continue;
    const std::size_t n = BoardRoute::CellsOfType(level->boardTypes, BoardTypes::necessary).size();
    if (best == 0 || n > most) {
      best = id;
      most = n;
    }
  }
  return best;
}

void BM_InGameFrameWithPopupAndFillingProgressBar(benchmark::State& state) {
  auto previous = PlayerPrefs::SetStore(std::make_unique<MemoryStore>());
  {
    Engine world;
    AddEngineSystems(world, nullptr);
    content::RegisterScenes(world);
    Config::WorldOrderIndex(0);  // the first world, as a player starts
    world.LoadScene(Config::WorldID());
    PathProgress* bar = nullptr;
    int levelID = 0;
    if (progresstest::WaitForHome(world)) {
      bar = progresstest::WorldBar();
      levelID = MostNecessaryCellsLevel(*LevelManager::instance);
    }
    if (!bar || levelID == 0 || !progresstest::PlayLevel(world, levelID) ||
        !levelPopup::instance) {
      state.SkipWithError("the level with its bar, buttons and popup never came up");
    } else {
      levelPopup::instance->OpenPopup(levelID, 0.0f);
      for (int i = 0; i < 180; ++i) world.Frame(kStep);  // the popup has opened
      if (!levelPopup::instance->isOpen()) state.SkipWithError("the level popup did not open");
      const auto* buttons =
          ButtonsPanel::instance ? ButtonsPanel::instance->GetComponent<CanvasGroup>() : nullptr;
      if (!buttons || buttons->alpha() < 0.99f) state.SkipWithError("the buttons are not shown");
      const int points = static_cast<int>(bar->backgroundPoints.size());
      int frame = 0;
      for (auto _ : state) {
        // A new fill every half second, up and down the bar: it never stops moving.
        if (frame % 30 == 0) bar->GlowPoints((frame / 30) % (points + 2), nullptr, false);
        ++frame;
        world.Frame(kStep);
        benchmark::ClobberMemory();
      }
      benchscene::CountDraws(state, world);
      state.counters["points"] = points;
    }
  }
  PlayerPrefs::SetStore(std::move(previous));
}
BENCHMARK(BM_InGameFrameWithPopupAndFillingProgressBar)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
