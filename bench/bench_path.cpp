// The route search on its worst case, the game's version against the step-by-step reference in
// one run: a fully covered 10 x 10 board with 6 necessary cells (720 orders of 7 legs each), and
// the hardest built-in level at its solution anchors.
// Prints both times per call and how many times faster the game's version is.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "levels/LevelCheck.h"
#include "levels/RemoteLevelCollection.h"
#include "puzzle/ReferencePathfinding.h"
#include "services/Config.h"
#include "puzzle/CellMatrix.h"
#include "puzzle/PathCalculater.h"

namespace {

struct RouteCase {
  CellMatrix fill;
  Cell start, end;
  std::vector<Cell> necessary;
};

RouteCase CoveredTenByTen() {
  return {CellMatrix(10, 10, 1), {4, 0}, {5, 9}, {{1, 2}, {8, 1}, {2, 7}, {7, 6}, {4, 4}, {9, 9}}};
}

// The same board with covered cells of fill 1 and 2: legs can no longer be measured by
// counting steps, so all 42 legs are searched.
RouteCase MixedTenByTen() {
  RouteCase c = CoveredTenByTen();
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) c.fill(x, y) = (x * 7 + y * 3) % 5 == 0 ? 2 : 1;
  }
  return c;
}

// The hardest built-in level: the most necessary cells, then the most pieces, then the largest
// board; its pieces lie at their solution anchors, as on a solved board.
std::pair<std::string, RouteCase> HardestBuiltInLevel() {
  RemoteLevelCollection collection;
  std::string fault;
  if (!RemoteLevelCollection::Read(Config::BuiltInLevelText(), collection, fault)) {
    std::fprintf(stderr, "built-in level text unreadable: %s\n", fault.c_str());
    return {};
  }
  std::string bestName;
  RouteCase best;
  std::tuple<std::size_t, std::size_t, int> bestKey{0, 0, 0};
  for (int w = 0; w < RemoteLevelCollection::worldCount; ++w) {
    const auto& world = collection.worlds[static_cast<std::size_t>(w)];
    if (!world) continue;
    for (std::size_t i = 0; i < world->size(); ++i) {
      const Level level = (*world)[i].ConvertLevel();
      const LevelCheck check(level);
      const auto fill = check.FillAtAnchors();
      if (!fill) continue;
      const std::tuple<std::size_t, std::size_t, int> key{
          check.necessaryPoints().size(), level.blockGroups.size(), fill->Width() * fill->Height()};
      if (key <= bestKey) continue;
      bestKey = key;
      best = {*fill, check.startPoint(), check.endPoint(), check.necessaryPoints()};
      bestName = "built-in w" + std::to_string(w + 1) + " level " + std::to_string(i + 1) + ", " +
                 std::to_string(std::get<0>(key)) + " necessary";
    }
  }
  return {bestName, best};
}

void ShortestPathReference(benchmark::State& state, RouteCase c) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ReferencePathFind::PathCalculater::ShortestPath(c.start, c.end, c.fill, c.necessary));
  }
}

void ShortestPathGame(benchmark::State& state, RouteCase c) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(PathCalculater::ShortestPath(c.start, c.end, c.fill, c.necessary));
  }
}

void AvailablePathReference(benchmark::State& state, RouteCase c) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReferencePathFind::PathCalculater::AvailablePath(c.start, c.end, c.fill));
  }
}

void AvailablePathGame(benchmark::State& state, RouteCase c) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(PathCalculater::AvailablePath(c.start, c.end, c.fill));
  }
}

// Console output as usual, and the mean time of every benchmark kept for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        times[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
      }
    }
  }
  std::map<std::string, double> times;  // s per call, by benchmark name
};

void Summarise(const std::map<std::string, double>& times, const std::string& what,
               const std::string& boardName) {
  const auto ref = times.find(what + "Reference/" + boardName);
  const auto game = times.find(what + "Game/" + boardName);
  if (ref == times.end() || game == times.end()) return;
  std::printf("%s on %s: reference %.1f us, game %.1f us per call, game %.0fx faster\n",
              what.c_str(), boardName.c_str(), ref->second * 1e6, game->second * 1e6,
              ref->second / game->second);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<std::string, RouteCase>> boards{
      {"covered 10x10, 6 necessary", CoveredTenByTen()},
      {"fill 1 and 2 10x10, 6 necessary", MixedTenByTen()},
  };
  if (auto hardest = HardestBuiltInLevel(); !hardest.first.empty()) boards.push_back(hardest);
  for (const auto& [name, board] : boards) {
    for (auto* b : {
             benchmark::RegisterBenchmark(("ShortestPathReference/" + name).c_str(),
                                          ShortestPathReference, board),
             benchmark::RegisterBenchmark(("ShortestPathGame/" + name).c_str(), ShortestPathGame,
                                          board),
             benchmark::RegisterBenchmark(("AvailablePathReference/" + name).c_str(),
                                          AvailablePathReference, board),
             benchmark::RegisterBenchmark(("AvailablePathGame/" + name).c_str(), AvailablePathGame,
                                          board),
         }) {
      b->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const auto& board : boards) {
    for (const char* what : {"ShortestPath", "AvailablePath"}) {
      Summarise(reporter.times, what, board.first);
    }
  }
  return 0;
}
