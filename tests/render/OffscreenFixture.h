// A small offscreen frame for drawing tests: the headless backend's GL context and framebuffer,
// an engine with the renderer attached, and pixel helpers that read regions, not exact bytes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "support/FramePixels.h"

class OffscreenFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  void SetUp() override {
    engine::PlatformConfig config;
    config.width = kWidth;
    config.height = kHeight;
    platform = engine::CreateHeadlessPlatform(config);
    ASSERT_TRUE(platform->Init());
    ASSERT_TRUE(platform->hasGraphics()) << "the offscreen GL ES context is missing: "
                                            "scripts/install-deps.sh lists its packages";
    world = std::make_unique<engine::Engine>();
    renderer = &world->AddSystem<engine::RenderSystem>();
    ASSERT_TRUE(renderer->AttachGraphics(platform->framebuffer()));
  }
  void TearDown() override {
    world.reset();  // GL objects go while the context lives
    platform.reset();
  }

  // Draws one frame and keeps its pixels (rows from the top).
  void DrawFrame() {
    world->Frame(1.0f / 60.0f);
    pixels = testsupport::ReadFrame(*renderer, kWidth, kHeight);
  }
  // Mean colour (0 to 1) of a square of `radius` px around a screen point (origin bottom-left).
  glm::vec4 Mean(glm::vec2 screen, int radius = 2) const {
    return testsupport::MeanAround(pixels, kWidth, kHeight, screen, radius);
  }
  static float Luma(const glm::vec4& c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; }

  std::unique_ptr<engine::Platform> platform;  // declared first: outlives the engine
  std::unique_ptr<engine::Engine> world;
  engine::RenderSystem* renderer = nullptr;  // owned by world
  std::vector<std::uint8_t> pixels;
};
