// The celebration effects: the kept confetti manager with its effect wired, confetti that
// bursts twice in four colours at the top of whichever camera is showing, and the
// collectible's spark burst that cleans itself up.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "content/effects/ConfettiTemplate.h"
#include "content/effects/SparkBurst.h"
#include "engine/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "render/OffscreenFixture.h"
#include "scene/ConfettiManager.h"
#include "support/FramePixels.h"

using namespace engine;

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

// The game's camera: the diagonal view from the board's offset.
Camera& MakeCamera(Engine& e, const glm::vec3& target, float size) {
  GameObject& cam = e.CreateGameObject("Main Camera");
  cam.tag = "MainCamera";
  auto& camera = cam.AddComponent<Camera>();
  camera.orthographicSize = size;
  cam.transform().SetPosition(target + glm::vec3(-20.0f, 20.0f, -20.0f));
  cam.transform().SetEulerAngles({35.0f, 45.0f, 0.0f});
  return camera;
}

std::vector<ParticleSystem*> Effects(const GameObject& confetti) {
  return confetti.GetComponentsInChildren<ParticleSystem>(true);
}
int Particles(const GameObject& confetti) {
  int n = 0;
  for (const ParticleSystem* p : Effects(confetti)) n += p->particleCount();
  return n;
}
// Shares of the live particles on screen, and in its top half.
std::pair<float, float> Shown(const GameObject& confetti, const Camera& camera) {
  int all = 0, onScreen = 0, top = 0;
  for (const ParticleSystem* p : Effects(confetti)) {
    for (const Particle& q : p->particles()) {
      const glm::vec3 s = camera.WorldToScreenPoint(q.position);
      ++all;
      const bool in = s.x >= 0 && s.x <= kWidth && s.y >= 0 && s.y <= kHeight && s.z > 0;
      onScreen += in;
      top += in && s.y >= kHeight / 2.0f;
    }
  }
  if (all == 0) return {0.0f, 0.0f};
  return {static_cast<float>(onScreen) / all, static_cast<float>(top) / all};
}

// An engine with the renderer (drawing nothing: it still moves particles on) on a portrait
// screen.
class EffectFixture : public ::testing::Test {
 protected:
  EffectFixture() {
    Screen::Set(kWidth, kHeight);
    world.AddSystem<RenderSystem>();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60.0f);
  }
  Engine world;
};

using ConfettiEffect = EffectFixture;
using SparkBurstEffect = EffectFixture;

}  // namespace

TEST_F(ConfettiEffect, TheManagerIsKeptWithItsEffectWiredAndHidden) {
  Camera& camera = MakeCamera(world, glm::vec3(0.0f), 5.0f);
  GameObject& made = content::BuildConfettiManager(world);
  EXPECT_EQ(made.name, "ConfettiManager");
  EXPECT_TRUE(made.keptAcrossLoads());
  ASSERT_TRUE(ConfettiManager::instance);
  EXPECT_EQ(&ConfettiManager::instance->gameObject(), &made);
  GameObject* confetti = ConfettiManager::instance->Confetti.get();
  ASSERT_NE(confetti, nullptr);
  EXPECT_EQ(confetti->transform().parent(), &made.transform()) << "kept along with its manager";
  EXPECT_FALSE(confetti->activeSelf());

  std::set<std::tuple<float, float, float>> colours;
  for (const ParticleSystem* p : Effects(*confetti)) {
    colours.insert({p->startColor.x, p->startColor.y, p->startColor.z});
  }
  EXPECT_EQ(colours.size(), 4u);

  // A second build (the next scene's) leaves the one kept manager.
  EXPECT_EQ(&content::BuildConfettiManager(world), &made);
  Step();
  int managers = 0;
  for (const GameObject* root : world.roots()) managers += root->name == "ConfettiManager";
  EXPECT_EQ(managers, 1);
  (void)camera;
}

TEST_F(ConfettiEffect, BurstsTwiceAtTheTopOfTheViewThenHides) {
  Camera& camera = MakeCamera(world, {3.0f, 0.0f, 4.0f}, 5.0f);
  content::BuildConfettiManager(world);
  ConfettiManager& manager = *ConfettiManager::instance;
  GameObject& confetti = *manager.Confetti;
  Step();

  manager.ActivateConfetti(true);
  EXPECT_TRUE(confetti.activeSelf());
  const int firstBurst = Particles(confetti);
  EXPECT_GT(firstBurst, 60);
  auto [shown, top] = Shown(confetti, camera);
  EXPECT_FLOAT_EQ(shown, 1.0f) << "the bursts start inside the view";
  EXPECT_FLOAT_EQ(top, 1.0f) << "at the top of it";
  Step(20);  // 0.33 s: the second burst has not come yet
  EXPECT_EQ(Particles(confetti), firstBurst);
  Step(10);
  EXPECT_EQ(Particles(confetti), 2 * firstBurst);

  // Over the next second it falls through the top of the screen, most of it still in view.
  for (int i = 0; i < 6; ++i) {
    Step(10);
    std::tie(shown, top) = Shown(confetti, camera);
    EXPECT_GT(shown, 0.8f) << "after " << (i + 1) * 10 << " frames";
    EXPECT_GT(top, 0.6f) << "after " << (i + 1) * 10 << " frames";
  }

  Step(4 * 60);  // five seconds after the activation it hides and keeps nothing for later
  EXPECT_FALSE(confetti.activeSelf());
  EXPECT_EQ(Particles(confetti), 0);
}

TEST_F(ConfettiEffect, FindsTheCameraOfTheSceneItIsShownIn) {
  // Two scenes whose cameras look at different places from different distances.
  world.RegisterScene(1, "Near", [this] { MakeCamera(world, glm::vec3(0.0f), 3.0f); });
  world.RegisterScene(2, "Far", [this] { MakeCamera(world, {40.0f, 0.0f, 10.0f}, 9.0f); });
  ASSERT_TRUE(world.LoadScene("Near"));
  Step();
  content::BuildConfettiManager(world);
  ConfettiManager::instance->ActivateConfetti(true);
  Step(5);
  const float nearSize = Effects(*ConfettiManager::instance->Confetti)[0]->startSize;
  ConfettiManager::instance->ActivateConfetti(false);

  ASSERT_TRUE(world.LoadScene("Far"));
  Step();
  ASSERT_TRUE(ConfettiManager::instance) << "the manager was not kept";
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  GameObject& confetti = *ConfettiManager::instance->Confetti;
  ConfettiManager::instance->ActivateConfetti(true);
  Step(30);
  const auto [shown, top] = Shown(confetti, *camera);
  EXPECT_GT(shown, 0.9f);
  EXPECT_GT(top, 0.9f);
  // The pieces grow with the view, so they look the same size on screen.
  EXPECT_NEAR(Effects(confetti)[0]->startSize / nearSize, 3.0f, 0.01f);
}

TEST_F(ConfettiEffect, WithoutACameraItSaysSoAndStaysPut) {
  LogCapture log;
  content::BuildConfettiManager(world);
  ConfettiManager::instance->ActivateConfetti(true);
  Step(30);
  EXPECT_EQ(log.Texts(LogType::Warning).size(), 1u);
  EXPECT_GT(Particles(*ConfettiManager::instance->Confetti), 0);
}

TEST_F(SparkBurstEffect, TwentyFiveGoldSparksThatCleanUpAfterThemselves) {
  GameObject& cell = world.CreateGameObject("Cell_2_3");
  cell.transform().SetPosition({2.0f, 0.0f, 3.0f});
  Ref<GameObject> burst = &world.Instantiate(content::SparkBurst(), &cell.transform());
  Step();
  auto* sparks = burst->GetComponent<ParticleSystem>();
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->particleCount(), 25);
  EXPECT_GT(sparks->startColor.x, 0.9f);
  EXPECT_GT(sparks->startColor.y, 0.7f);
  EXPECT_LT(sparks->startColor.z, 0.4f) << "gold";
  for (const Particle& p : sparks->particles()) {
    EXPECT_LT(glm::distance(p.position, glm::vec3(2.0f, 0.0f, 3.0f)), 0.5f);
  }
  Step(30);
  for (const Particle& p : sparks->particles()) {
    EXPECT_GT(p.position.y, 0.0f) << "the sparks fly up and out, not into the cell";
  }
  Step(90);
  EXPECT_FALSE(burst) << "the burst stayed after it played";
  EXPECT_NE(world.Find("Cell_2_3"), nullptr);
}

// Drawn: the confetti over a board in the game's view, saved for a person to look at (early,
// after the second burst, falling and fading).
class ConfettiLook : public OffscreenFixture {};

TEST_F(ConfettiLook, FallsInViewAtTheTopOfTheScreen) {
  Camera& camera = MakeCamera(*world, {2.0f, 0.0f, 2.0f}, 5.0f);
  camera.backgroundColor = {0.56f, 0.83f, 0.91f, 1.0f};
  GameObject& sun = world->CreateGameObject("Directional Light");
  sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun.AddComponent<Light>();
  auto cell = Material::Create("Cell", {0.95f, 0.91f, 0.81f, 1.0f});
  for (int x = 0; x < 5; ++x) {
    for (int z = 0; z < 5; ++z) {
      GameObject& c = world->CreateGameObject("Cell");
      c.transform().SetPosition({static_cast<float>(x), -0.25f, static_cast<float>(z)});
      c.transform().SetLocalScale({0.92f, 0.5f, 0.92f});
      c.AddComponent<MeshRenderer>(Primitives::BevelledCube(), cell);
    }
  }
  content::BuildConfettiManager(*world);
  world->Frame(1.0f / 60.0f);
  ConfettiManager::instance->ActivateConfetti(true);

  constexpr int kPanels = 4;
  const std::array<int, kPanels> frames{15, 30, 45, 45};  // 0.25 s, 0.75 s, 1.5 s, 2.25 s
  std::vector<testsupport::Pixels> panels;
  for (int panel = 0; panel < kPanels; ++panel) {
    for (int i = 1; i < frames[static_cast<std::size_t>(panel)]; ++i) world->Frame(1.0f / 60.0f);
    DrawFrame();
    panels.push_back(pixels);
    if (panel != 1) continue;
    // After the second burst: confetti colours fill the top of the screen, none at the bottom.
    int topHits = 0, bottomHits = 0;
    for (int y = 0; y < kHeight; y += 2) {
      for (int x = 0; x < kWidth; x += 2) {
        const glm::vec4 c = Mean({x, y}, 0);
        const bool pink = c.x > 0.8f && c.y < 0.45f && c.z > 0.3f && c.z < 0.6f;
        const bool green = c.y > 0.7f && c.x < 0.2f;
        if (!pink && !green) continue;
        if (y > kHeight * 0.6f) ++topHits;
        if (y < kHeight * 0.25f) ++bottomHits;
      }
    }
    EXPECT_GT(topHits, 60);
    EXPECT_EQ(bottomHits, 0);
  }
  testsupport::SaveSideBySide("confetti.png", panels, kWidth, kHeight);
}
