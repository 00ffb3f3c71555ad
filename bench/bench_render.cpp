// One frame's CPU work of drawing: 600 bevelled cubes in five colours under the diagonal
// camera with a shadow-casting light, a particle burst, and 400 UI quads from one atlas
// texture. Without a GL context, so it measures gathering and batching; the draw calls the
// frame would make are reported as counters.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

static void BM_RenderFrame600Cubes400Quads(benchmark::State& state) {
  Engine world;
  RenderSystem& renderer = world.AddSystem<RenderSystem>();
  benchscene::DiagonalCameraAndSun(world);
  const auto colours = benchscene::FiveColours();
  for (int i = 0; i < 600; ++i) {
    GameObject& o = world.CreateGameObject("Cube");
    o.transform().SetPosition({i % 25, (i / 25) % 2, i / 50});
    o.AddComponent<MeshRenderer>(Primitives::BevelledCube(), colours[static_cast<std::size_t>(i % 5)]);
  }
  GameObject& ground = world.CreateGameObject("Ground");
  ground.transform().SetLocalScale({4, 1, 4});
  ground.AddComponent<MeshRenderer>(Primitives::Plane(), Material::Create("g", {0.7f, 0.7f, 0.6f, 1}));
  GameObject& sparks = world.CreateGameObject("Sparks");
  ParticleSystem& burst = sparks.AddComponent<ParticleSystem>();
  burst.loop = true;
  burst.bursts = {{0.0f, 60}};

  const TextureHandle atlas = renderer.painter().CreateTexture(64, 64, nullptr, true);
  renderer.AddPainter([atlas](Painter2D& p) {
    for (int i = 0; i < 400; ++i) {
      const float x = static_cast<float>(i % 20) * 50.0f, y = static_cast<float>(i / 20) * 90.0f;
      p.DrawQuad({{{x, y}, {x + 40, y}, {x + 40, y + 80}, {x, y + 80}}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
                 atlas, {1, 1, 1, 1});
    }
  });

  for (auto _ : state) {
    world.Frame(1.0f / 60.0f);
    benchmark::ClobberMemory();
  }
  const RenderStats& s = renderer.stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["shadowDraws"] = s.shadowDrawCalls;
  state.counters["uiDraws"] = s.uiDrawCalls;
  state.counters["instances"] = s.instances;
}
BENCHMARK(BM_RenderFrame600Cubes400Quads)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
