// The board's evaluation of one drop on the hardest built-in level (world 1, level 38: 7 x 9,
// six necessary cells, five pieces) with every piece at its solution anchor, on the game's own
// cells and pieces: connection lines between covered neighbours, the flood from the start and
// the route through every necessary cell. Budget: 167 us, a tenth of a frame at 60 Hz. The
// board's state alone is measured too: a lift and a drop with their evaluations.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "content/templates/CellTemplates.h"
#include "content/templates/PieceMaterials.h"
#include "content/templates/PieceTemplate.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineSystems.h"
#include "levels/LevelManager.h"
#include "scene/BlockGroup.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/LineDrawer.h"
#include "services/Config.h"

namespace {

constexpr int kHardestLevel = 38;

struct SolvedBoard {
  std::unique_ptr<engine::Engine> world = std::make_unique<engine::Engine>();
  BoardManager* board = nullptr;  // not owned: the engine owns every object

  SolvedBoard() {
    engine::AddEngineSystems(*world, nullptr);
    auto& levels = world->CreateGameObject("LevelManager").AddComponent<LevelManager>();
    levels.CreatedHomeSceneLevel();
    levels.remoteLeveltext = LevelManager::BuiltInLevelText();
    levels.CreateAllLevels();
    board = &world->CreateGameObject("BoardManager").AddComponent<BoardManager>();
    board->typePrefaps = content::CellTemplates();
    engine::GameObject& piecesObject = world->CreateGameObject("BlockGroupsManager");
    auto& pieces = piecesObject.AddComponent<BlockGroupsManager>();
    pieces.blockGroupPrefap = content::PieceTemplate();
    pieces.glowObjectMaterial = content::GhostMaterial();
    pieces.hintObjectMaterial = content::HintMaterial();
    for (int q = 0; q < 5; ++q) {
      auto& point = world->CreateGameObject("WaitPoint" + std::to_string(q),
                                            &piecesObject.transform());
      pieces.waitPoints.emplace_back(&point.transform());
    }
    Frames(2);
    levels.levelID = kHardestLevel;
    board->InitGame(kHardestLevel);
    board->BlocksMoveUp();
    Frames(120);
    const Level* level = levels.FindLevel(0, kHardestLevel);
    for (std::size_t q = 0; q < level->paths.size(); ++q) {
      board->MoveToBoard(*pieces.Group(q), level->paths[q]);
    }
    if (board->lastRoute.empty()) std::fprintf(stderr, "level %d is not solved\n", kHardestLevel);
    Frames(10);
  }
  // Long frames, so that the lines and colours the last evaluation started have finished.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(1.0f / 3.0f);
  }
};

void BM_DropEvaluationHardestLevel(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::AudioSystem::SetForceSilent(true);
  SolvedBoard solved;
  BoardManager& board = *solved.board;
  std::size_t routeLength = 0;
  for (auto _ : state) {
    board.DrawBlockLines();
    for (const auto& object : board.glowObjectList) {
      if (auto* lines = object ? object->GetComponent<LineDrawer>() : nullptr) {
        lines->isConnected = false;
      }
    }
    board.glowObjectList.clear();
    board.state.ResetConnections();  // as a drop's evaluation starts its flood over
    board.GlowNext(board.startPoint);
    auto route = board.availablePath();
    routeLength = route.size();
    benchmark::DoNotOptimize(route);
    state.PauseTiming();
    solved.Frames(2);
    state.ResumeTiming();
  }
  state.counters["route"] = static_cast<double>(routeLength);
  state.counters["lit"] = static_cast<double>(board.glowObjectList.size());
}
BENCHMARK(BM_DropEvaluationHardestLevel)->Unit(benchmark::kMicrosecond);

// The same drop's rules alone, as the level tools ask them: the last piece lifted and dropped
// again on a copy of the board's state, then evaluated (lines, flood, progress, route).
void BM_BoardStateDropHardestLevel(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::AudioSystem::SetForceSilent(true);
  SolvedBoard solved;
  BoardState board = solved.board->state;
  const BoardState::PieceId last = board.PieceCount() - 1;
  const Cell anchor = board.AnchorOf(last).value_or(Cell{});
  std::size_t routeLength = 0;
  for (auto _ : state) {
    board.Lift(last);
    board.Evaluate();
    board.Place(last, anchor);
    const BoardState::Evaluation result = board.Evaluate();
    routeLength = result.route.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["route"] = static_cast<double>(routeLength);
}
BENCHMARK(BM_BoardStateDropHardestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
