// One frame's update of 10,000 waiting routines: a third waiting seconds that are not yet due,
// a third waiting on a condition that stays false, a third waiting one frame at a time.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineSystem.h"

using namespace engine;

namespace {

struct Owner : Component {};

Routine WaitLong() {
  for (;;) co_await WaitForSeconds(1.0e6f);
}
Routine WaitFlag(const bool* flag) {
  for (;;) co_await WaitUntil([flag] { return *flag; });
}
Routine EveryFrame(int* counter) {
  for (;;) {
    co_await NextFrame();
    ++*counter;
  }
}

void BM_FrameWith10000WaitingRoutines(benchmark::State& state) {
  constexpr int kRoutines = 10000;
  constexpr int kOwners = 100;
  bool never = false;
  int resumed = 0;
  Engine e;
  std::vector<Owner*> owners;
  for (int i = 0; i < kOwners; ++i) {
    owners.push_back(&e.CreateGameObject("Owner").AddComponent<Owner>());
  }
  for (int i = 0; i < kRoutines; ++i) {
    Owner& o = *owners[static_cast<std::size_t>(i % kOwners)];
    switch (i % 3) {
      case 0: o.StartCoroutine(WaitLong()); break;
      case 1: o.StartCoroutine(WaitFlag(&never)); break;
      default: o.StartCoroutine(EveryFrame(&resumed)); break;
    }
  }
  e.Frame(1.0f / 60);  // settle the queues' capacity
  for (auto _ : state) e.Frame(1.0f / 60);
  benchmark::DoNotOptimize(resumed);
  state.counters["routines"] = static_cast<double>(e.System<RoutineSystem>().runningCount());
}
BENCHMARK(BM_FrameWith10000WaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
