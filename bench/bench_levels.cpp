// Levels generated per second for a few board sizes, one thread, as the shipped pack's command
// line asks for them (pieces and necessary cells graded along the records); and the whole
// shipped pack, both worlds, on one thread and on every processor. Aim: the whole pack in
// under a minute.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/levelgen/LevelGenerator.h"

namespace {

LevelGenerator::Options Sized(int size, int jobs) {
  LevelGenerator::Options o;
  o.world = 1;
  o.count = 8;
  o.seed = 11;
  o.minSize = {size - 1, size - 1};
  o.maxSize = {size, size};
  o.minPieces = 3;
  o.maxPieces = 5;
  o.minNecessary = 1;
  o.maxNecessary = 5;
  o.jobs = jobs;
  return o;
}

void BM_LevelsOfSize(benchmark::State& state) {
  const LevelGenerator::Options o = Sized(static_cast<int>(state.range(0)), 1);
  std::string fault;
  for (auto _ : state) {
    auto levels = LevelGenerator::Generate(o, fault);
    benchmark::DoNotOptimize(levels);
  }
  state.counters["levels/s"] = benchmark::Counter(static_cast<double>(o.count) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelsOfSize)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// data/packs/make-pack.sh's two worlds.
void BM_ShippedPack(benchmark::State& state) {
  LevelGenerator::Options w1;
  w1.world = 1, w1.count = 62, w1.seed = 1, w1.minSize = {7, 7}, w1.maxSize = {10, 10};
  w1.minPieces = 4, w1.maxPieces = 5, w1.minNecessary = 2, w1.maxNecessary = 6;
  LevelGenerator::Options w2;
  w2.world = 2, w2.count = 59, w2.seed = 2, w2.minSize = {6, 6}, w2.maxSize = {10, 10};
  w2.minPieces = 3, w2.maxPieces = 5, w2.minNecessary = 1, w2.maxNecessary = 5;
  w1.jobs = w2.jobs = static_cast<int>(state.range(0));
  std::string fault;
  for (auto _ : state) {
    auto a = LevelGenerator::Generate(w1, fault);
    auto b = LevelGenerator::Generate(w2, fault);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
  }
  state.counters["levels/s"] = benchmark::Counter(121.0 * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShippedPack)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
