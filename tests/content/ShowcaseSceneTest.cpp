// An offscreen frame of the showcase scene, drawn by the real systems: the lit cells, the
// shadow they throw on the ground and the panel's rich text land where they belong.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "support/FramePixels.h"

using namespace engine;

namespace {

constexpr int kShotWidth = 360;
constexpr int kShotHeight = 640;

class ShowcaseFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformConfig config;
    config.width = kShotWidth;
    config.height = kShotHeight;
    platform = CreateHeadlessPlatform(config);
    ASSERT_TRUE(platform->Init());
    ASSERT_TRUE(platform->hasGraphics());
    world = std::make_unique<Engine>();
    AddEngineSystems(*world, platform.get());
    content::RegisterScenes(*world);
    ASSERT_TRUE(world->LoadScene("showcase"));
    for (int i = 0; i < 150; ++i) world->Frame(1.0f / 60.0f);  // panel faded in, bar filled
    pixels = testsupport::ReadFrame(*world->GetSystem<RenderSystem>(), kShotWidth, kShotHeight);
    camera = Camera::main();
    ASSERT_NE(camera, nullptr);
  }
  void TearDown() override {
    world.reset();
    platform.reset();
  }

  // Colour (0 to 1) at a screen point, origin bottom-left.
  glm::vec3 At(glm::vec2 s) const {
    return glm::vec3(testsupport::PixelAt(pixels, kShotWidth, kShotHeight, s));
  }
  glm::vec3 AtWorld(const glm::vec3& p) const {
    return At(glm::vec2(camera->WorldToScreenPoint(p)));
  }
  static float Luma(const glm::vec3& c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; }
  // Pixels of a screen rectangle within `tolerance` (per channel) of a colour.
  int CountNear(const Rect& r, const glm::vec3& colour, float tolerance) const {
    int n = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y) {
      for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
        if (x < 0 || y < 0 || x >= kShotWidth || y >= kShotHeight) continue;
        const glm::vec3 d = glm::abs(At({x, y}) - colour);
        if (d.x < tolerance && d.y < tolerance && d.z < tolerance) ++n;
      }
    }
    return n;
  }

  std::unique_ptr<Platform> platform;  // outlives the engine and its GL objects
  std::unique_ptr<Engine> world;
  std::vector<std::uint8_t> pixels;
  Camera* camera = nullptr;
};

}  // namespace

TEST_F(ShowcaseFrame, CellsAreLitFromTheLightsSide) {
  // Cell (4, 0) of the board: its top faces the light, its -x side faces away from it.
  const glm::vec3 top = AtWorld({4.0f, 0.5f, 0.0f});
  const glm::vec3 side = AtWorld({3.54f, 0.25f, 0.0f});
  const glm::vec3 sky = At({5.0f, kShotHeight - 5.0f});
  EXPECT_GT(Luma(top), 0.75f) << "the cream cell's top should be bright";
  EXPECT_LT(Luma(side), Luma(top) - 0.15f) << "the side away from the light should be darker";
  EXPECT_GT(sky.z, sky.x) << "the clear colour is a light blue sky";
}

TEST_F(ShowcaseFrame, TheBoardThrowsAShadowOnTheGround) {
  const Light* sun = Light::main();
  ASSERT_NE(sun, nullptr);
  const glm::vec3 d = sun->direction();
  ASSERT_LT(d.y, 0.0f);
  // The ground just off the board's -x edge, under a cell's top as seen from the light, is in
  // shadow; ground two units further out is in the open.
  const glm::vec3 cellTop{-0.3f, 0.5f, 1.5f};
  const glm::vec3 shadowed = cellTop + d * (0.5f / -d.y);
  ASSERT_LT(shadowed.x, -0.46f) << "the point must lie off the board";
  const glm::vec3 open = shadowed + glm::vec3(-2.0f, 0.0f, 0.0f);
  EXPECT_LT(Luma(AtWorld(shadowed)), 0.8f * Luma(AtWorld(open)));
}

TEST_F(ShowcaseFrame, TheTitleShowsItsColourTagInTheTagsColour) {
  GameObject* title = GameObject::Find("Canvas/Panel/Title");
  ASSERT_NE(title, nullptr);
  const Rect r = title->GetComponent<RectTransform>()->screenRect();
  ASSERT_GT(r.yMin(), 0.0f);
  ASSERT_LT(r.yMax(), kShotHeight / 2.0f) << "the panel sits in the lower half";
  // "Maze" is drawn in #D9CA1C, the rest of the title in white, on the dark panel.
  EXPECT_GT(CountNear(r, {0xD9 / 255.0f, 0xCA / 255.0f, 0x1C / 255.0f}, 0.12f), 30);
  EXPECT_GT(CountNear(r, {1.0f, 1.0f, 1.0f}, 0.12f), 30);
  // Above the panel the same rectangle holds no tag colour at all.
  Rect above = r;
  above.y += 300.0f;
  EXPECT_EQ(CountNear(above, {0xD9 / 255.0f, 0xCA / 255.0f, 0x1C / 255.0f}, 0.05f), 0);
}
