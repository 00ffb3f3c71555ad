// See-through layers: renderers whose materials share a layer draw as one see-through surface.
// Gathering joins a layer's renderers of one colour into one mesh drawn twice (depth, then
// colour) however many objects, parts and meshes it has and wherever they lie among other
// see-through renderers; on the offscreen GL context
// parts of a layer lying over one another blend once, where ordinary see-through parts blend
// each over the last.
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "render/OffscreenFixture.h"

using namespace engine;

namespace {

std::shared_ptr<Material> Glass(glm::vec4 colour, int layer) {
  auto m = Material::Create("glass", colour, RenderMode::Transparent, false);
  m->seeThroughLayer = layer;
  return m;
}

void AddCamera(Engine& world, float size) {
  GameObject& cam = world.CreateGameObject("Main Camera");
  cam.tag = "MainCamera";
  Camera& camera = cam.AddComponent<Camera>();
  camera.orthographicSize = size;
  camera.backgroundColor = {0, 0, 0, 1};
  cam.transform().SetEulerAngles({35, 45, 0});
  cam.transform().SetPosition({-20, 20, -20});
}

MeshRenderer& Add(Engine& world, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& m, glm::vec3 at) {
  GameObject& o = world.CreateGameObject("Part");
  o.transform().SetPosition(at);
  return o.AddComponent<MeshRenderer>(mesh, m);
}

}  // namespace

TEST(SeeThroughLayer, ALayerCostsTwoDrawsHoweverManyObjectsAndMeshesAndWhereverTheyLie) {
  struct Case {
    const char* what;
    int ghosts;          // copies of a two-mesh object (two cubes and a sphere each) in the layer
    bool glassBetween;   // an ordinary see-through sphere between the copies in depth
    int expectedBatches;
  };
  const std::vector<Case> cases = {
      {"one ghost", 1, false, 2},
      {"three ghosts", 3, false, 2},
      {"three ghosts around an ordinary see-through sphere", 3, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine world;
    AddCamera(world, 12.0f);
    auto hint = Glass({0.3f, 0.8f, 0.95f, 0.5f}, 2);
    for (int g = 0; g < c.ghosts; ++g) {
      const glm::vec3 base{3.0f * g, 0.0f, 3.0f * g};  // each farther along the view
      Add(world, Primitives::BevelledCube(), hint, base);
      Add(world, Primitives::BevelledCube(), hint, base + glm::vec3(1, 0, 0));
      Add(world, Primitives::Sphere(), hint, base + glm::vec3(0, 1, 0));
    }
    if (c.glassBetween) {
      Add(world, Primitives::Sphere(), Glass({1, 1, 1, 0.4f}, 0), {1.5f, 0.5f, 1.5f});
    }
    world.Frame(1.0f / 60.0f);
    const RenderStats& s = world.System<RenderSystem>().stats();
    EXPECT_EQ(s.batches, c.expectedBatches);
    EXPECT_EQ(s.instances, c.ghosts * 3 + (c.glassBetween ? 1 : 0));
  }
}

class SeeThroughLayerPixels : public OffscreenFixture {};

TEST_F(SeeThroughLayerPixels, PartsOfALayerOverOneAnotherBlendOnceAndOrdinaryOnesEachTime) {
  AddCamera(*world, 3.0f);
  const auto cube = Primitives::Cube();
  // Two cubes one behind the other along the view, both covering the middle of the frame.
  auto place = [&](const std::shared_ptr<Material>& m) {
    Add(*world, cube, m, {0, 0, 0});
    Add(*world, cube, m, {0.5f, 0, 0.5f});
  };
  place(Glass({1, 1, 1, 0.5f}, 1));
  DrawFrame();
  const float layered = Luma(Mean({kWidth / 2.0f, kHeight / 2.0f}));
  // One blend of white at half over black.
  EXPECT_NEAR(layered, 0.5f, 0.03f);
  // The same cubes without a layer: each of their faces on the way blends over the last.
  for (GameObject* root : std::vector<GameObject*>(world->roots())) {
    if (root->name == "Part") world->Destroy(*root);
  }
  place(Glass({1, 1, 1, 0.5f}, 0));
  DrawFrame();
  const float stacked = Luma(Mean({kWidth / 2.0f, kHeight / 2.0f}));
  EXPECT_GT(stacked, layered + 0.2f);
}
