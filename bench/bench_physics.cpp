// The physics step and ray casts over a scene the size of a busy level: board cells, pieces
// with their blocks and holders, a waiting area and the ground.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// `cells` board cells (kinematic, triggers) and as many block colliders spread over pieces
// that drift across the board every frame.
struct Scene {
  Engine engine;
  std::vector<GameObject*> pieces;
  std::vector<glm::vec3> homes;

  explicit Scene(int cells) {
    const int side = static_cast<int>(std::sqrt(static_cast<float>(cells)));
    for (int i = 0; i < cells; ++i) {
      GameObject& cell = engine.CreateGameObject("Cell");
      cell.transform().SetPosition({static_cast<float>(i % side), 0, static_cast<float>(i / side)});
      cell.AddComponent<BoxCollider>().isTrigger = true;
      cell.AddComponent<Rigidbody>().isKinematic = true;
    }
    for (int p = 0; p < cells / 4; ++p) {
      GameObject& piece = engine.CreateGameObject("Piece");
      piece.AddComponent<Rigidbody>().isKinematic = true;
      homes.push_back({static_cast<float>((p * 2) % side), 0.5f, static_cast<float>((p * 2 / side) * 2 % side)});
      piece.transform().SetPosition(homes.back());
      for (int b = 0; b < 4; ++b) {
        GameObject& block = engine.CreateGameObject("Block", &piece.transform());
        block.transform().SetLocalPosition({static_cast<float>(b % 2), 0, static_cast<float>(b / 2)});
        block.AddComponent<BoxCollider>().size = glm::vec3(0.3f);
      }
      pieces.push_back(&piece);
    }
    GameObject& ground = engine.CreateGameObject("Ground");
    ground.AddComponent<BoxCollider>().size = {200, 0.1f, 200};
    GameObject& sphere = engine.CreateGameObject("TouchTrigger");
    sphere.AddComponent<SphereCollider>().isTrigger = true;
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  PhysicsWorld& world = PhysicsWorld::Get();
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    for (std::size_t i = 0; i < scene.pieces.size(); ++i) {
      // Each piece wanders around its place over the board, crossing cell borders.
      const float phase = t + static_cast<float>(i);
      scene.pieces[i]->transform().SetPosition(
          scene.homes[i] + glm::vec3(1.5f * std::sin(phase), 0, 1.5f * std::cos(phase * 0.7f)));
    }
    world.Step(1.0f / 60.0f);
  }
  state.counters["colliders"] = static_cast<double>(state.range(0) * 2 + 2);
  state.counters["contacts"] = static_cast<double>(world.contactCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  const Ray ray{{-20, 20, -20}, glm::normalize(glm::vec3(20, -20, 20) + glm::vec3(5, 0, 5))};
  std::size_t hits = 0;
  for (auto _ : state) {
    auto all = Physics::RaycastAll(ray, 100.0f);
    hits = all.size();
    benchmark::DoNotOptimize(all);
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastAll)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
