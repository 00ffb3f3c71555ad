// One frame's update of 3,000 live tweens on 3,000 transforms (moves, scales and rotations).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr int kTweens = 3000;

// Which tweens to make: the mix cycles through move, scale and rotate; the others make only
// that kind, to show what each costs.
enum Kind { kMix = -1, kMove = 0, kScale = 1, kRotate = 2 };

// Endless loops keep every tween live however long the benchmark runs.
void MakeTweens(engine::Engine& e, int kind) {
  engine::Tween::SetCapacity(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    engine::Transform& t = e.CreateGameObject("Box" + std::to_string(i)).transform();
    const float d = 1.0f + 0.001f * static_cast<float>(i);
    switch (kind == kMix ? i % 3 : kind) {
      case 0:
        engine::TweenMove(t, {1.0f, 2.0f, 3.0f}, d)
            .SetEase(engine::Ease::InOutCubic)
            .SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 1:
        engine::TweenScale(t, 1.2f, d).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      default:
        engine::TweenLocalRotate(t, {0.0f, 90.0f, 0.0f}, d, engine::RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
        break;
    }
  }
}

// The tween step alone, as the frame loop runs it.
void BM_TweenStep3000(benchmark::State& state) {
  engine::Engine e;
  MakeTweens(e, static_cast<int>(state.range(0)));
  e.Frame(1.0f / 60);  // every tween starts and reads its start value
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  e.time().deltaTime = 1.0f / 60;
  e.time().unscaledDeltaTime = 1.0f / 60;
  for (auto _ : state) tweens.OnPhase(engine::FramePhase::Tweens);
  state.counters["tweens"] = static_cast<double>(tweens.liveCount());
}
BENCHMARK(BM_TweenStep3000)
    ->ArgName("kind")  // -1 the mix, 0 moves, 1 scales, 2 rotations
    ->Arg(kMix)
    ->Arg(kMove)
    ->Arg(kScale)
    ->Arg(kRotate)
    ->Unit(benchmark::kMicrosecond);

// A whole headless frame of the same scene, for comparison: the rest is the object walk.
void BM_FrameWith3000Tweens(benchmark::State& state) {
  engine::Engine e;
  MakeTweens(e, kMix);
  e.Frame(1.0f / 60);
  for (auto _ : state) e.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWith3000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
