// A desktop window wider than the game's widest layout, drawn: the scene and the UI fill a
// column of that aspect in the window's middle and the sides stay black; narrowed again, the
// game fills the window. The offscreen SDL driver stands in for a display.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The window's pixel at (x, y) from its bottom-left corner, 0 to 255 a channel.
glm::ivec3 WindowPixel(int x, int y) {
  std::uint8_t p[4] = {0, 0, 0, 0};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2]};
}

bool Near(glm::ivec3 a, glm::ivec3 b) {
  return std::abs(a.x - b.x) <= 3 && std::abs(a.y - b.y) <= 3 && std::abs(a.z - b.z) <= 3;
}

TEST(DesktopColumn, AWideWindowDrawsTheGameInItsMiddleWithBlackSides) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const glm::ivec3 black(0), red(255, 0, 0), blue(0, 0, 255);
  struct Case {
    int width, height;    // the window
    int left, gameWidth;  // the column
  };
  for (const Case c : {Case{1600, 600, 267, 1066}, Case{800, 600, 0, 800}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    PlatformConfig config;
    config.width = c.width;
    config.height = c.height;
    config.widestAspect = 16.0f / 9.0f;
    std::unique_ptr<Platform> platform = CreateDesktopPlatform(config);
    ASSERT_TRUE(platform->Init());
    ASSERT_TRUE(platform->hasGraphics());
    ASSERT_EQ(Screen::width(), c.gameWidth);
    ASSERT_EQ(Screen::originX(), c.left);
    {
      Engine e;
      AddEngineSystems(e, platform.get());
      GameObject& cameraObject = e.CreateGameObject("Main Camera");
      cameraObject.tag = "MainCamera";
      cameraObject.AddComponent<Camera>().backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};  // red sky
      // A blue bar along the bottom of the game's whole width.
      RectTransform& canvas = RectTransform::Create("Canvas");
      canvas.gameObject().AddComponent<Canvas>();
      RectTransform& bar = RectTransform::Create("Bar", canvas);
      bar.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
      bar.SetPivot({0.5f, 0.0f});
      bar.SetSizeDelta({0.0f, 40.0f});
      bar.gameObject().AddComponent<Image>().SetColor({0.0f, 0.0f, 1.0f, 1.0f});
      e.Frame(1.0f / 60.0f);

      const int right = c.left + c.gameWidth;
      EXPECT_TRUE(Near(WindowPixel(c.left + 2, c.height / 2), red)) << "the column's left edge";
      EXPECT_TRUE(Near(WindowPixel(right - 3, c.height / 2), red)) << "the column's right edge";
      EXPECT_TRUE(Near(WindowPixel(c.left + 2, 10), blue)) << "the bar at the column's left";
      EXPECT_TRUE(Near(WindowPixel(right - 3, 10), blue)) << "the bar at the column's right";
      // Read back, a frame is the game's area alone, as a screenshot shows it.
      int w = 0, h = 0;
      const std::vector<std::uint8_t> frame = e.System<RenderSystem>().ReadPixels(w, h);
      ASSERT_EQ(w, c.gameWidth);
      ASSERT_EQ(h, c.height);
      ASSERT_EQ(frame.size(), static_cast<std::size_t>(w) * h * 4);
      const std::size_t middle = static_cast<std::size_t>(h / 2) * w * 4;  // rows from the top
      EXPECT_TRUE(Near({frame[middle], frame[middle + 1], frame[middle + 2]}, red))
          << "the frame's first column";
      if (c.left > 0) {
        for (const int x : {0, c.left - 2, right + 1, c.width - 1}) {
          EXPECT_TRUE(Near(WindowPixel(x, c.height / 2), black)) << "the side at x " << x;
          EXPECT_TRUE(Near(WindowPixel(x, 10), black)) << "the side under the bar at x " << x;
        }
      }
    }
    platform.reset();
  }
  Screen::SetOrigin(0, 0);
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
