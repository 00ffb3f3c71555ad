// Renderers the renderer joins into one mesh draw what they drew apart: the shadow casters that
// have stood still (drawn into the shadow map at once) and the parts of a see-through layer (one
// surface). Each case settles a scene, changes it, and compares the next frame with the first
// frame of a fresh scene built as the change left it, which draws everything one by one: a
// joined mesh kept after what it was made of moved, went or changed would show as a stale
// shadow or ghost.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "render/OffscreenFixture.h"

using namespace engine;

namespace {

// What a scene is made of; each case's change leads from the first to another.
struct SceneState {
  glm::vec3 moverAt{0.6f, 0.5f, -0.4f};  // a cube that casts a shadow on the ground
  bool moverShown = true;
  bool moverCasts = true;
  bool moverSeeThrough = false;
  float moverSize = 1.0f;  // of its own mesh's vertices
  glm::vec3 ghostAt{-0.8f, 0.3f, 0.7f};  // a see-through layer of three parts
  glm::vec3 ghostPartAt{0.0f, 0.0f, 0.5f};
  bool ghostPartShown = true;
  float ghostAlpha = 0.5f;
  bool ghostFirstShown = true;  // the layer's first part
};

struct Scene {
  Engine* world = nullptr;
  GameObject* camera = nullptr;
  GameObject* mover = nullptr;
  std::shared_ptr<Mesh> moverMesh;
  GameObject* ghost = nullptr;
  GameObject* ghostPart = nullptr;
  GameObject* ghostFirst = nullptr;
  std::shared_ptr<Material> glass;
};

std::shared_ptr<Mesh> ScaledCube(float size) {
  auto mesh = std::make_shared<Mesh>(*Primitives::Cube());
  for (Vertex& v : mesh->vertices) v.position *= size;
  mesh->MarkChanged();
  return mesh;
}

Scene Build(Engine& world, const SceneState& s) {
  Scene scene;
  scene.world = &world;
  GameObject& camObject = world.CreateGameObject("Main Camera");
  scene.camera = &camObject;
  camObject.tag = "MainCamera";
  Camera& camera = camObject.AddComponent<Camera>();
  camera.orthographicSize = 2.5f;
  camera.backgroundColor = {0.2f, 0.3f, 0.5f, 1.0f};
  camObject.transform().SetEulerAngles({35.0f, 45.0f, 0.0f});
  camObject.transform().SetPosition({-20.0f, 20.0f, -20.0f});
  GameObject& sun = world.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({50.0f, -60.0f, 0.0f});
  sun.AddComponent<Light>().shadowStrength = 0.8f;

  GameObject& ground = world.CreateGameObject("Ground");
  ground.transform().SetLocalScale(glm::vec3(0.4f));
  ground.AddComponent<MeshRenderer>(Primitives::Plane(),
                                    Material::Create("ground", {0.6f, 0.6f, 0.6f, 1.0f}));
  // Casters of two meshes that stay where they are, one of them under a parent.
  GameObject& pile = world.CreateGameObject("Pile");
  pile.transform().SetPosition({-0.9f, 0.0f, -0.9f});
  for (int i = 0; i < 3; ++i) {
    GameObject& block = world.CreateGameObject("Block", &pile.transform());
    block.transform().SetLocalPosition({0.5f * i, 0.25f + 0.5f * (i % 2), 0.0f});
    block.transform().SetLocalScale(glm::vec3(0.45f));
    block.AddComponent<MeshRenderer>(i == 1 ? Primitives::Sphere() : Primitives::Cube(),
                                     Material::Create("block", {0.2f, 0.5f, 0.9f, 1.0f}));
  }
  scene.moverMesh = ScaledCube(s.moverSize);
  scene.mover = &world.CreateGameObject("Mover");
  scene.mover->transform().SetPosition(s.moverAt);
  scene.mover->transform().SetLocalScale(glm::vec3(0.6f));
  auto& renderer = scene.mover->AddComponent<MeshRenderer>(
      scene.moverMesh,
      s.moverSeeThrough ? Material::Create("mover", {0.9f, 0.2f, 0.15f, 0.6f}, RenderMode::Transparent)
                        : Material::Create("mover", {0.9f, 0.2f, 0.15f, 1.0f}));
  renderer.castShadows = s.moverCasts;
  scene.mover->SetActive(s.moverShown);

  scene.glass = Material::Create("glass", {1.0f, 0.9f, 0.3f, s.ghostAlpha},
                                 RenderMode::Transparent, false);
  scene.glass->seeThroughLayer = 1;
  scene.ghost = &world.CreateGameObject("Ghost");
  scene.ghost->transform().SetPosition(s.ghostAt);
  const glm::vec3 parts[] = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, s.ghostPartAt};
  for (int i = 0; i < 3; ++i) {
    GameObject& part = world.CreateGameObject("GhostPart", &scene.ghost->transform());
    part.transform().SetLocalPosition(parts[i]);
    part.transform().SetLocalScale(glm::vec3(0.5f));
    part.AddComponent<MeshRenderer>(i == 2 ? Primitives::Sphere() : Primitives::BevelledCube(),
                                    scene.glass);
    if (i == 0) scene.ghostFirst = &part;
    if (i == 2) scene.ghostPart = &part;
  }
  scene.ghostFirst->SetActive(s.ghostFirstShown);
  scene.ghostPart->SetActive(s.ghostPartShown);
  return scene;
}

class JoinedDraws : public OffscreenFixture {
 protected:
  void Restart() {
    world.reset();
    world = std::make_unique<Engine>();
    renderer = &world->AddSystem<RenderSystem>();
    ASSERT_TRUE(renderer->AttachGraphics(platform->framebuffer()));
  }
  // Pixels of the two frames that differ by more than rounding.
  static int Differing(const testsupport::Pixels& a, const testsupport::Pixels& b) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
      for (std::size_t c = 0; c < 3; ++c) {
        if (std::abs(int{a[i + c]} - int{b[i + c]}) > 3) {
          ++n;
          break;
        }
      }
    }
    return n;
  }
};

TEST_F(JoinedDraws, ASettledSceneChangedDrawsAsTheSameSceneBuiltFresh) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    std::function<void(SceneState&)> result;
  };
  const std::vector<Case> cases = {
      {"nothing changes", [](Scene&) {}, [](SceneState&) {}},
      {"a still caster moves",
       [](Scene& s) { s.mover->transform().SetPosition({0.9f, 0.5f, 0.3f}); },
       [](SceneState& s) { s.moverAt = {0.9f, 0.5f, 0.3f}; }},
      {"a still caster moves while the view has nothing to shadow",
       [](Scene& s) {
         const glm::vec3 at = s.camera->transform().position();
         s.camera->transform().SetPosition(at + glm::vec3(500.0f, 0.0f, 0.0f));
         s.world->Frame(1.0f / 60.0f);
         s.mover->transform().SetPosition({0.9f, 0.5f, 0.3f});
         s.world->Frame(1.0f / 60.0f);
         s.camera->transform().SetPosition(at);
         s.world->Frame(1.0f / 60.0f);
       },
       [](SceneState& s) { s.moverAt = {0.9f, 0.5f, 0.3f}; }},
      {"a still caster is hidden", [](Scene& s) { s.mover->SetActive(false); },
       [](SceneState& s) { s.moverShown = false; }},
      {"a still caster stops casting",
       [](Scene& s) { s.mover->GetComponent<MeshRenderer>()->castShadows = false; },
       [](SceneState& s) { s.moverCasts = false; }},
      {"a still caster turns see-through",
       [](Scene& s) {
         s.mover->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(
             "mover", {0.9f, 0.2f, 0.15f, 0.6f}, RenderMode::Transparent));
       },
       [](SceneState& s) { s.moverSeeThrough = true; }},
      {"a still caster's mesh changes",
       [](Scene& s) {
         for (Vertex& v : s.moverMesh->vertices) v.position *= 0.5f;
         s.moverMesh->MarkChanged();
       },
       [](SceneState& s) { s.moverSize = 0.5f; }},
      {"the ghost moves as a whole",
       [](Scene& s) { s.ghost->transform().SetPosition({-0.2f, 0.3f, 1.1f}); },
       [](SceneState& s) { s.ghostAt = {-0.2f, 0.3f, 1.1f}; }},
      {"a ghost part moves against the others",
       [](Scene& s) { s.ghostPart->transform().SetLocalPosition({0.5f, 0.5f, 0.0f}); },
       [](SceneState& s) { s.ghostPartAt = {0.5f, 0.5f, 0.0f}; }},
      {"a ghost part is hidden", [](Scene& s) { s.ghostPart->SetActive(false); },
       [](SceneState& s) { s.ghostPartShown = false; }},
      {"the ghost's first part shrinks to nothing",
       [](Scene& s) { s.ghostFirst->transform().SetLocalScale(glm::vec3(0.0f)); },
       [](SceneState& s) { s.ghostFirstShown = false; }},
      {"the ghost fades", [](Scene& s) { s.glass->color.w = 0.2f; },
       [](SceneState& s) { s.ghostAlpha = 0.2f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    ASSERT_FALSE(HasFatalFailure());
    Scene scene = Build(*world, SceneState{});
    DrawFrame();
    const RenderStats apart = renderer->stats();
    renderer->SetDrawEvery(0);  // gathered, not drawn: the waiting costs no pixels
    for (int i = 0; i < 40; ++i) world->Frame(1.0f / 60.0f);
    renderer->SetDrawEvery(1);
    DrawFrame();
    // Settled, the still casters take one shadow draw and the layer one mesh.
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 1);
    EXPECT_LT(renderer->stats().drawCalls, apart.drawCalls);
    c.change(scene);
    DrawFrame();
    const testsupport::Pixels changed = pixels;

    Restart();
    ASSERT_FALSE(HasFatalFailure());
    SceneState result;
    c.result(result);
    Build(*world, result);
    DrawFrame();
    EXPECT_LE(Differing(changed, pixels), 4);
    if (HasFailure()) {
      testsupport::SaveSideBySide(
          "joined-draws-" + std::to_string(&c - cases.data()) + "-failed.png", {changed, pixels},
          kWidth, kHeight);
    }
  }
}

}  // namespace
