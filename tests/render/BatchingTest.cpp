// Gathering without a GL context: renderers of one mesh share a batch whatever their colours,
// lighting or shadow switches; a see-through material or a depth-write switch splits them off,
// and disabled or destroyed renderers vanish. These counts are the draw calls the frame makes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

class Batching : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& cam = world.CreateGameObject("Main Camera");
    cam.AddComponent<Camera>();
    cam.transform().SetEulerAngles({35, 45, 0});
    cam.transform().SetPosition({-20, 20, -20});
  }
  MeshRenderer& AddCube(const std::shared_ptr<Material>& m, glm::vec3 at) {
    GameObject& o = world.CreateGameObject("Cube");
    o.transform().SetPosition(at);
    return o.AddComponent<MeshRenderer>(Primitives::BevelledCube(), m);
  }
  const RenderStats& Draw() {
    world.Frame(1.0f / 60.0f);
    return RenderSystem::Get().stats();
  }

  Engine world;
  std::shared_ptr<Material> blue = Material::Create("blue", {0.2f, 0.3f, 0.9f, 1});
};

TEST_F(Batching, ManyIdenticalCubesAreOneDraw) {
  for (int i = 0; i < 600; ++i) AddCube(blue, {i % 30, 0, i / 30});
  const RenderStats& s = Draw();
  EXPECT_EQ(s.batches, 1);
  EXPECT_EQ(s.instances, 600);
  EXPECT_EQ(s.drawCalls, 1);
  EXPECT_EQ(s.triangles, 600 * Primitives::BevelledCube()->triangleCount());
}

TEST_F(Batching, OwnMaterialsKeepTheirMeshDrawAndSeeThroughOnesSplitOff) {
  std::vector<MeshRenderer*> cubes;
  for (int i = 0; i < 10; ++i) cubes.push_back(&AddCube(blue, {i, 0, 0}));
  cubes[3]->material().color = {1, 0, 0, 1};  // its own copy: the others keep blue
  EXPECT_EQ(blue->color, glm::vec4(0.2f, 0.3f, 0.9f, 1));
  EXPECT_NE(cubes[3]->sharedMaterial(), blue);
  auto glass = Material::Create("glass", {1, 1, 1, 0.5f}, RenderMode::Transparent);
  cubes[7]->SetSharedMaterial(glass);
  cubes[8]->SetSharedMaterial(glass);
  const RenderStats& s = Draw();
  // Blue and the own red one together, and the two see-through neighbours in one sorted run.
  EXPECT_EQ(s.batches, 2);
  EXPECT_EQ(s.instances, 10);
}

TEST_F(Batching, ColourLightingAndShadowSwitchesTravelWithEachInstance) {
  // Each row: what one of two cubes of one mesh has that the other has not, and whether the
  // two still share one draw of the 3D view.
  struct Case {
    const char* what;
    std::function<void(MeshRenderer&)> change;
    int batches;
  };
  const Case cases[] = {
      {"another colour", [](MeshRenderer& r) { r.material().color = {0, 1, 0, 1}; }, 1},
      {"unlit", [](MeshRenderer& r) { r.material().lit = false; }, 1},
      {"no shadow received", [](MeshRenderer& r) { r.receiveShadows = false; }, 1},
      {"no shadow cast", [](MeshRenderer& r) { r.castShadows = false; }, 1},
      {"a faded opaque copy", [](MeshRenderer& r) { r.material().color.w = 0.3f; }, 1},
      {"no depth writes", [](MeshRenderer& r) { r.material().SetFloat("_ZWrite", 0); }, 2},
      {"another mesh", [](MeshRenderer& r) { r.mesh = Primitives::Cube(); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddCube(blue, {0, 0, 0});
    c.change(AddCube(blue, {2, 0, 0}));
    const RenderStats& s = Draw();
    EXPECT_EQ(s.batches, c.batches);
    EXPECT_EQ(s.instances, 2);
    for (GameObject* root : std::vector<GameObject*>(world.roots())) {
      if (root->name == "Cube") Destroy(*root);
    }
  }
}

TEST_F(Batching, SeeThroughOnesApartOnScreenShareADrawAndOverlappingOnesKeepTheirOrder) {
  // Far to near: sphere, cube, sphere. Spheres that cannot touch the cube's pixels draw
  // together; when the nearer sphere sits in front of the cube it must wait for it.
  auto glass = Material::Create("glass", {1, 1, 1, 0.5f}, RenderMode::Transparent);
  const auto sphere = Primitives::Sphere();
  auto add = [&](const std::shared_ptr<Mesh>& mesh, glm::vec3 at) {
    GameObject& o = world.CreateGameObject("Glass");
    o.transform().SetPosition(at);
    o.AddComponent<MeshRenderer>(mesh, glass);
    return &o;
  };
  // The camera looks down along +X+Z from (-20, 20, -20): x + z is depth, x - z moves across
  // the screen, and a step along +X+Z also moves up it.
  add(sphere, {6, 0, 6});                     // far, above the cube on screen
  add(Primitives::BevelledCube(), {3, 0, 3});  // between them
  GameObject* near = add(sphere, {-3, 0, 3});  // near, to the side of the cube on screen
  EXPECT_EQ(Draw().batches, 2);
  near->transform().SetPosition({2, 0, 2});  // still nearer, now over the cube on screen
  EXPECT_EQ(Draw().batches, 3);
  // Faded out, it blends in nothing and is left out, unless it still writes depth.
  MeshRenderer& nearRenderer = *near->GetComponent<MeshRenderer>();
  nearRenderer.material().color.w = 0.0f;
  EXPECT_EQ(Draw().batches, 2);
  EXPECT_EQ(RenderSystem::Get().stats().instances, 2);
  nearRenderer.material().SetFloat("_ZWrite", 1);
  EXPECT_EQ(Draw().batches, 3);
}

TEST_F(Batching, LimitOfInstancesPerDrawSplitsBigBatches) {
  RenderSystem::Get().maxInstancesPerDraw = 256;
  for (int i = 0; i < 600; ++i) AddCube(blue, {i % 30, 0, i / 30});
  EXPECT_EQ(Draw().drawCalls, 3);
}

TEST_F(Batching, DisabledInactiveAndDestroyedRenderersAreLeftOut) {
  MeshRenderer& a = AddCube(blue, {0, 0, 0});
  MeshRenderer& b = AddCube(blue, {1, 0, 0});
  MeshRenderer& c = AddCube(blue, {2, 0, 0});
  AddCube(blue, {3, 0, 0});
  a.SetEnabled(false);
  b.gameObject().SetActive(false);
  Destroy(c.gameObject());
  EXPECT_EQ(Draw().instances, 1);
  a.SetEnabled(true);
  b.gameObject().SetActive(true);
  EXPECT_EQ(Draw().instances, 3);
}

TEST_F(Batching, ShadowPassDrawsOnlyCastersAndOnlyWithALight) {
  AddCube(blue, {0, 0, 0});
  AddCube(blue, {1, 0, 0}).castShadows = false;
  EXPECT_EQ(Draw().shadowDrawCalls, 0);  // no light yet
  GameObject& sun = world.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();
  const RenderStats& s = Draw();
  EXPECT_EQ(s.batches, 1);  // both cubes in one draw; only the caster in the shadow map
  EXPECT_EQ(s.shadowDrawCalls, 1);
  EXPECT_EQ(s.drawCalls, 2);
}

TEST_F(Batching, CopiesInManyColoursDrawTogetherAndShadowsMergeColours) {
  // Themes and fades give renderers their own copies; copies of one mesh draw as one.
  std::vector<MeshRenderer*> cubes;
  for (int i = 0; i < 12; ++i) cubes.push_back(&AddCube(blue, {i, 0, 0}));
  for (int i = 0; i < 6; ++i) cubes[static_cast<std::size_t>(i)]->material().color = {1, 0, 0, 1};
  cubes[6]->material().color = blue->color;  // a copy that looks like the shared one
  GameObject& sun = world.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();
  const RenderStats& s = Draw();
  EXPECT_EQ(s.batches, 1);  // red and blue, however many copies
  EXPECT_EQ(s.instances, 12);
  // Depth alone goes into the shadow map: one mesh is one shadow draw, whatever its colours.
  EXPECT_EQ(s.shadowDrawCalls, 1);
  EXPECT_EQ(s.drawCalls, 2);
}

TEST(Material, ZWritePropertyOverridesTheModeDefault) {
  Material opaque("o", {1, 1, 1, 1});
  Material glass("g", {1, 1, 1, 0.5f}, RenderMode::Transparent);
  EXPECT_TRUE(opaque.zWrite());
  EXPECT_FALSE(glass.zWrite());
  EXPECT_FALSE(glass.HasProperty("_ZWrite"));
  EXPECT_EQ(glass.GetFloat("_ZWrite", -1.0f), -1.0f);
  glass.SetFloat("_ZWrite", 1);
  EXPECT_TRUE(glass.zWrite());
  opaque.SetFloat("_ZWrite", 0);
  EXPECT_FALSE(opaque.zWrite());
}

TEST(MeshRendererCopy, ACloneSharesUntilItTakesItsOwnMaterial) {
  Engine world;
  auto shared = Material::Create("m", {1, 1, 1, 1});
  GameObject& o = world.CreateGameObject("Piece");
  MeshRenderer& r = o.AddComponent<MeshRenderer>(Primitives::Cube(), shared);
  r.material().color.w = 0.5f;  // the original fades its own copy
  GameObject& copy = Instantiate(o);
  MeshRenderer* rc = copy.GetComponent<MeshRenderer>();
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->sharedMaterial(), r.sharedMaterial());
  rc->material().color.w = 0.0f;  // fading the copy leaves the original alone
  EXPECT_FLOAT_EQ(r.material().color.w, 0.5f);
  EXPECT_FLOAT_EQ(shared->color.w, 1.0f);
}

}  // namespace
