// Instanced drawing against drawing one by one, on the offscreen GL context: a scene of cubes
// in many colours (some unlit, some neither casting nor receiving shadows, one faded), a lit
// ground with shadows, and see-through spheres and boxes, some overlapping on screen and some
// apart. Drawn once as it is, where renderers of one mesh share a draw, and once with every
// renderer given its own copy of its mesh, so that each is a draw of its own: the two frames
// must be the same pixels, and the first must take far fewer draws.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "render/OffscreenFixture.h"

using namespace engine;

namespace {

std::shared_ptr<Mesh> CopyOf(const Mesh& m) {
  auto copy = std::make_shared<Mesh>(m.name);
  copy->vertices = m.vertices;
  copy->indices = m.indices;
  copy->MarkChanged();
  return copy;
}

class Instancing : public OffscreenFixture {
 protected:
  void SetUp() override {
    OffscreenFixture::SetUp();
    if (HasFatalFailure()) return;
    QualitySettings::SetShadows(ShadowQuality::All);
    GameObject& camObject = world->CreateGameObject("Main Camera");
    camObject.tag = "MainCamera";
    Camera& camera = camObject.AddComponent<Camera>();
    camera.orthographicSize = 4.0f;
    camera.backgroundColor = {0.25f, 0.35f, 0.55f, 1.0f};
    camObject.transform().SetEulerAngles({35.0f, 45.0f, 0.0f});
    camObject.transform().SetPosition({-20.0f, 20.0f, -20.0f});
    GameObject& sun = world->CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50.0f, -60.0f, 0.0f});
    sun.AddComponent<Light>().shadowStrength = 0.8f;

    Add(Primitives::Plane(), Material::Create("ground", {0.6f, 0.6f, 0.55f, 1}), {0, 0, 0},
        glm::vec3(0.6f));
    const glm::vec4 palette[] = {{0.9f, 0.2f, 0.15f, 1}, {0.2f, 0.7f, 0.3f, 1},
                                 {0.2f, 0.3f, 0.9f, 1},  {0.95f, 0.8f, 0.2f, 1},
                                 {0.7f, 0.3f, 0.8f, 1},  {0.3f, 0.8f, 0.85f, 1}};
    const auto cube = Primitives::BevelledCube();
    for (int i = 0; i < 12; ++i) {
      const glm::vec3 at{-1.95f + 1.3f * static_cast<float>(i % 4), 0.4f,
                         -1.3f + 1.3f * static_cast<float>(i / 4)};
      MeshRenderer& r = Add(cube, Material::Create("cube", palette[i % 6]), at, glm::vec3(0.8f));
      if (i % 4 == 1) r.sharedMaterial()->lit = false;
      if (i % 4 == 2) r.receiveShadows = false;
      if (i % 4 == 3) r.castShadows = false;
      if (i == 5) r.sharedMaterial()->color.w = 0.2f;  // a fade on an opaque material shows nothing
    }
    // See-through, far to near along the view: a chain of spheres and a box that overlap one
    // another on screen (their order shows in the blend), and two spheres off to the sides.
    const auto sphere = Primitives::Sphere();
    auto glass = [](glm::vec4 c) { return Material::Create("glass", c, RenderMode::Transparent); };
    Add(sphere, glass({1.0f, 0.3f, 0.3f, 0.6f}), {1.2f, 1.4f, 1.2f});
    Add(cube, glass({0.3f, 1.0f, 0.3f, 0.5f}), {0.8f, 1.4f, 0.8f}, glm::vec3(0.7f));
    Add(sphere, glass({0.3f, 0.3f, 1.0f, 0.6f}), {0.4f, 1.4f, 0.4f});
    Add(sphere, glass({1.0f, 1.0f, 1.0f, 0.4f}), {2.2f, 1.6f, -0.8f}, glm::vec3(0.6f));
    Add(sphere, glass({1.0f, 0.9f, 0.2f, 0.5f}), {-1.4f, 1.6f, 1.6f}, glm::vec3(0.6f));
    MeshRenderer& mist = Add(sphere, glass({0.9f, 0.95f, 0.9f, 0.3f}), {-0.5f, 1.0f, -1.8f},
                             {1.4f, 0.4f, 0.9f});
    mist.sharedMaterial()->SetFloat("_ZWrite", 1);  // see-through that writes depth
  }

  MeshRenderer& Add(const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> material,
                    glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f)) {
    GameObject& o = world->CreateGameObject("Part");
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(scale);
    MeshRenderer& r = o.AddComponent<MeshRenderer>(mesh, std::move(material));
    renderers.push_back(&r);
    return r;
  }

  std::vector<MeshRenderer*> renderers;
};

TEST_F(Instancing, SharedDrawsMakeTheSamePixelsAsOneDrawEach) {
  DrawFrame();
  const std::vector<std::uint8_t> together = pixels;
  const RenderStats shared = renderer->stats();
  for (MeshRenderer* r : renderers) r->mesh = CopyOf(*r->mesh);
  DrawFrame();
  const RenderStats apart = renderer->stats();

  ASSERT_EQ(together.size(), pixels.size());
  int worst = 0;
  std::size_t differing = 0, coloured = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    int d = 0;
    for (std::size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(together[i + c] - pixels[i + c]));
    worst = std::max(worst, d);
    if (d > 1) ++differing;
    if (together[i] != together[i + 1] || together[i + 1] != together[i + 2]) ++coloured;
  }
  EXPECT_LE(worst, 2) << differing << " pixels differ";
  EXPECT_GT(coloured, pixels.size() / 4 / 10) << "the scene should fill the frame";

  // One by one: a draw per renderer and a shadow draw per caster (the ground and nine cubes).
  // Shared: the ground, the cubes, and four see-through runs (the red sphere with the two off
  // to the sides, the box, the blue sphere, and the mist, which writes depth).
  EXPECT_EQ(apart.instances, shared.instances);
  EXPECT_EQ(apart.drawCalls, static_cast<int>(renderers.size()) + 10);
  EXPECT_EQ(shared.batches, 6);
  EXPECT_EQ(shared.shadowDrawCalls, 2);
  EXPECT_EQ(shared.drawCalls, 8);
  if (HasFailure()) renderer->SaveScreenshot("instancing-one-by-one.png");
}

}  // namespace
