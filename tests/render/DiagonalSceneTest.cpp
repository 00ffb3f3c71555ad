// An offscreen frame of the game's view: a lit cube on a plane under the diagonal orthographic
// camera, with a shadow. Regions of the frame are compared, not exact bytes.
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "render/OffscreenFixture.h"

using namespace engine;

namespace {

// Three unequal channels, so a frame with red and blue swapped, or any grey clear, fails the sky
// checks.
const glm::vec4 kSky{0.20f, 0.30f, 0.50f, 1.0f};
const glm::vec3 kTarget{0.0f, 0.0f, 0.0f};

// gtest makes a new fixture and runs SetUp for each test, so the scene is built anew every time.
// Tests change it through `camera` and `light`, call DrawFrame, and then sample the result at
// points projected by Screen.
class DiagonalScene : public OffscreenFixture {
 protected:
  void SetUp() override {
    OffscreenFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so this one has to stop by
    // itself before it uses `world`.
    if (HasFatalFailure()) return;
    GameObject& camObject = world->CreateGameObject("Main Camera");
    camObject.tag = "MainCamera";
    camera = &camObject.AddComponent<Camera>();
    camera->orthographicSize = 2.5f;
    camera->backgroundColor = kSky;
    camObject.transform().SetEulerAngles({35.0f, 45.0f, 0.0f});
    // The offset is 28.28 along the ground and 20 up. At 35 degrees the view line drops 28.28 *
    // tan 35 = 19.8 on the way, so it passes about 0.2 above the target.
    camObject.transform().SetPosition(kTarget + glm::vec3(-20.0f, 20.0f, -20.0f));

    GameObject& sun = world->CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50.0f, -60.0f, 0.0f});
    light = &sun.AddComponent<Light>();
    light->color = glm::vec3(1.0f);
    light->shadowStrength = 0.8f;

    GameObject& ground = world->CreateGameObject("Ground");
    ground.transform().SetLocalScale(glm::vec3(0.4f));
    ground.AddComponent<MeshRenderer>(Primitives::Plane(),
                                      Material::Create("ground", {0.6f, 0.6f, 0.6f, 1.0f}));
    GameObject& cube = world->CreateGameObject("Cube");
    // Raised by half its height: the unit cube stands on y = 0 with its top at y = 1, the heights
    // the sample points rely on.
    cube.transform().SetPosition({0.0f, 0.5f, 0.0f});
    cube.AddComponent<MeshRenderer>(Primitives::Cube(),
                                    Material::Create("cube", {0.9f, 0.2f, 0.15f, 1.0f}));
  }

  // Drops the depth and keeps the pixel position. The parameter hides the fixture's `world` member
  // here.
  glm::vec2 Screen(const glm::vec3& world) const {
    return glm::vec2(camera->WorldToScreenPoint(world));
  }
  // Where the light's ray through `p` meets the ground.
  glm::vec3 OnGroundBelow(const glm::vec3& p) const {
    // The ground is y = 0, so the light must point downwards (d.y below zero). With p.y = 1 and
    // d.y = -0.5 the factor is 2, and the height becomes 1 + 2 * -0.5 = 0.
    const glm::vec3 d = light->direction();
    return p + d * (p.y / -d.y);
  }

  // Set in SetUp and owned by their game objects, so they are valid only while those objects live.
  Camera* camera = nullptr;
  Light* light = nullptr;
};

TEST_F(DiagonalScene, LitCubeShadowAndSkyLandWhereTheyBelong) {
  DrawFrame();
  const glm::vec4 sky = Mean({3.0f, kHeight - 4.0f});
  const glm::vec4 top = Mean(Screen({0.0f, 1.0f, 0.0f}));
  const glm::vec4 unlitSide = Mean(Screen({-0.5f, 0.5f, 0.0f}));
  // The shadow of the top's centre falls clear of the cube's base on a side the camera sees; a
  // point under the cube would be hidden.
  const glm::vec4 shadow = Mean(Screen(OnGroundBelow({0.0f, 1.0f, 0.0f})));
  const glm::vec4 sunnyGround = Mean(Screen({0.2f, 0.0f, -1.3f}));

  EXPECT_NEAR(sky.x, kSky.x, 0.02f);
  EXPECT_NEAR(sky.y, kSky.y, 0.02f);
  EXPECT_NEAR(sky.z, kSky.z, 0.02f);
  // The cube is red, and brighter where the light falls on it.
  EXPECT_GT(top.x, 0.7f);
  EXPECT_LT(top.y, 0.45f);
  EXPECT_GT(top.x, unlitSide.x + 0.2f);
  // The ground is grey, darker in the cube's shadow.
  EXPECT_NEAR(sunnyGround.x, sunnyGround.z, 0.15f);
  EXPECT_LT(Luma(shadow), 0.75f * Luma(sunnyGround));
  EXPECT_GT(Luma(shadow), 0.15f);  // the ambient light still reaches it

  const RenderStats& s = renderer->stats();
  // Ground and cube are different meshes, so they cannot share a draw: two in the view plus two in
  // the shadow map make four.
  EXPECT_EQ(s.batches, 2);
  EXPECT_EQ(s.shadowDrawCalls, 2);
  EXPECT_EQ(s.drawCalls, 4);
  if (::testing::Test::HasFailure()) renderer->SaveScreenshot("diagonal-scene-failed.png");
}

TEST_F(DiagonalScene, ShadowQualityAndLightSwitchTheShadow) {
  struct Case {
    ShadowQuality quality;
    LightShadows lightShadows;
    bool shadowed;
  };
  const Case cases[] = {
      {ShadowQuality::All, LightShadows::Soft, true},
      {ShadowQuality::HardOnly, LightShadows::Soft, true},
      {ShadowQuality::All, LightShadows::Hard, true},
      {ShadowQuality::Disable, LightShadows::Soft, false},
      {ShadowQuality::All, LightShadows::None, false},
  };
  // Each row needs its own frame, as both the pixels and the stats describe the last one drawn.
  // The quality is a static setting outside the scene, and the last row leaves it at All.
  for (const Case& c : cases) {
    QualitySettings::SetShadows(c.quality);
    light->shadows = c.lightShadows;
    DrawFrame();
    const float shadow = Luma(Mean(Screen(OnGroundBelow({0.0f, 1.0f, 0.0f}))));
    const float sunny = Luma(Mean(Screen({0.2f, 0.0f, -1.3f})));
    SCOPED_TRACE("quality " + std::to_string(static_cast<int>(c.quality)) + ", light " +
                 std::to_string(static_cast<int>(c.lightShadows)));
    if (c.shadowed) {
      EXPECT_LT(shadow, 0.75f * sunny);
      EXPECT_GT(renderer->stats().shadowDrawCalls, 0);
    } else {
      // Both points lie on the same flat ground under the same light, so without a shadow they
      // must match.
      EXPECT_NEAR(shadow, sunny, 0.03f);
      EXPECT_EQ(renderer->stats().shadowDrawCalls, 0);
    }
  }
}

TEST_F(DiagonalScene, SeeThroughMaterialBlendsOverWhatIsBehind) {
  // A half-transparent white quad facing the camera, high in the view where only sky is behind.
  const glm::vec2 spot{kWidth / 2.0f, kHeight - 60.0f};
  GameObject& glass = world->CreateGameObject("Glass");
  glass.transform().SetRotation(camera->transform().rotation());
  // Placed from the screen position, 5 units in front of the camera, so the quad's centre projects
  // back onto `spot`.
  glass.transform().SetPosition(camera->ScreenToWorldPoint({spot.x, spot.y, 5.0f}));
  glass.AddComponent<MeshRenderer>(
      Primitives::Quad(), Material::Create("glass", {1, 1, 1, 0.5f}, RenderMode::Transparent, false));
  DrawFrame();
  const glm::vec4 mixed = Mean(spot);
  // Half white over half sky: red is 0.5 + 0.5 * 0.20 = 0.60 and blue 0.5 + 0.5 * 0.50 = 0.75.
  EXPECT_NEAR(mixed.x, 0.5f + 0.5f * kSky.x, 0.03f);
  EXPECT_NEAR(mixed.z, 0.5f + 0.5f * kSky.z, 0.03f);
  const glm::vec4 beside = Mean({spot.x + 100.0f, spot.y});
  EXPECT_NEAR(beside.x, kSky.x, 0.02f);
}

TEST_F(DiagonalScene, OpaqueMaterialsIgnoreTheirAlphaInTheFrameToo) {
  // A fade on an opaque material changes nothing on screen; the frame read back, and so the
  // screenshot, must not turn the cube see-through either.
  DrawFrame();
  const glm::vec4 before = Mean(Screen({0.0f, 1.0f, 0.0f}));
  // Found by the name given in SetUp; renaming the cube there would leave nothing to dereference
  // here.
  MeshRenderer* cube = GameObject::Find("Cube")->GetComponent<MeshRenderer>();
  cube->material().color.w = 0.25f;
  DrawFrame();
  const glm::vec4 faded = Mean(Screen({0.0f, 1.0f, 0.0f}));
  EXPECT_NEAR(faded.w, 1.0f, 0.01f);
  EXPECT_NEAR(faded.x, before.x, 0.01f);
  EXPECT_NEAR(Mean({3.0f, kHeight - 4.0f}).w, 1.0f, 0.01f);  // the sky is opaque as well
}

TEST_F(DiagonalScene, NoCameraClearsToBlack) {
  camera->SetEnabled(false);
  DrawFrame();
  const glm::vec4 centre = Mean({kWidth / 2.0f, kHeight / 2.0f});
  EXPECT_LT(centre.x + centre.y + centre.z, 0.01f);
}

TEST_F(DiagonalScene, CameraTurnedOffLeavesNoOldSkyBehind) {
  DrawFrame();
  // Proves that the sky was really drawn first; without it, a black corner afterwards would say
  // nothing about stale pixels.
  ASSERT_NEAR(Mean({3.0f, kHeight - 4.0f}).z, kSky.z, 0.02f);
  camera->SetEnabled(false);
  DrawFrame();
  const glm::vec4 corner = Mean({3.0f, kHeight - 4.0f});
  EXPECT_LT(corner.x + corner.y + corner.z, 0.01f);
}

}  // namespace
