// The route search on its worst case, the game's version against the step-by-step reference in
// one run: a fully covered 10 x 10 board with 6 necessary cells (720 orders of 7 legs each).
// Prints both times per ShortestPath call and how many times faster the game's version is.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "puzzle/ReferencePathfinding.h"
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

// The hardest built-in level at its solution anchors goes here as a second case once the level
// catalogue is in (the board filled with its pieces at their anchors, its start, end and
// necessary cells), registered like the two below with "level" in place of "covered 10x10".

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
  const std::string covered = "covered 10x10, 6 necessary";
  for (auto* b : {benchmark::RegisterBenchmark(("ShortestPathReference/" + covered).c_str(),
                                               ShortestPathReference, CoveredTenByTen()),
                  benchmark::RegisterBenchmark(("ShortestPathGame/" + covered).c_str(),
                                               ShortestPathGame, CoveredTenByTen()),
                  benchmark::RegisterBenchmark(("AvailablePathReference/" + covered).c_str(),
                                               AvailablePathReference, CoveredTenByTen()),
                  benchmark::RegisterBenchmark(("AvailablePathGame/" + covered).c_str(),
                                               AvailablePathGame, CoveredTenByTen())}) {
    b->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const char* what : {"ShortestPath", "AvailablePath"}) Summarise(reporter.times, what, covered);
  return 0;
}
