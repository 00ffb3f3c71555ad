// Rounded rectangles and circles: each pixel's alpha is the share of its 4 x 4 samples inside
// the shape, also where whole pixels are filled without sampling them one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/ui/SpriteShapes.h"

using engine::SpriteShapes;

namespace {

// The alpha a pixel of a w x h rectangle with corners of radius r should get, sample by sample.
int ExpectedAlpha(int x, int y, float w, float h, float r) {
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      const float fx = x + (sx + 0.5f) / 4;
      const float fy = y + (sy + 0.5f) / 4;
      const float dx = std::max(std::max(r - fx, fx - (w - r)), 0.0f);
      const float dy = std::max(std::max(r - fy, fy - (h - r)), 0.0f);
      if (dx * dx + dy * dy <= r * r) ++hits;
    }
  }
  return hits * 255 / 16;
}

int Alpha(const engine::Sprite& s, int x, int y) {
  const int width = static_cast<int>(s.size().x);
  return s.texture()->pixels()[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
}

}  // namespace

TEST(SpriteShapes, RoundedRectanglesCoverEachPixelByItsSamples) {
  struct Case {
    int width, height;
    float radius;  // a negative radius is a circle of the width
  };
  const Case cases[] = {
      {64, 32, 8.0f},   {460, 210, 36.0f}, {55, 24, 12.3f}, {1, 1, 0.5f},  {3, 40, 1.5f},
      {40, 3, 7.0f},    {24, 24, 0.0f},    {17, 9, 0.37f},  {30, 20, 1e6f}, {33, 33, -1.0f},
      {128, 128, -1.0f}, {7, 7, -1.0f}};
  for (const Case& c : cases) {
    const auto sprite = c.radius < 0 ? SpriteShapes::Circle("shape", c.width)
                                     : SpriteShapes::RoundedRect("shape", c.width, c.height, c.radius);
    const float w = static_cast<float>(c.width);
    const float h = static_cast<float>(c.height);
    const float r = c.radius < 0 ? w * 0.5f : std::clamp(c.radius, 0.0f, std::min(w, h) * 0.5f);
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) +
                             " r" + std::to_string(c.radius);
    ASSERT_EQ(sprite->size(), glm::vec2(w, h)) << what;
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        if (Alpha(*sprite, x, y) != ExpectedAlpha(x, y, w, h, r)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << what << ": pixels whose alpha is not their samples' share";
    const auto& px = sprite->texture()->pixels();
    EXPECT_TRUE(std::all_of(px.begin(), px.end(), [n = 0](std::uint8_t v) mutable {
      return n++ % 4 == 3 || v == 255;
    })) << what << ": the shape is white, its alpha the coverage";
  }
}

TEST(SpriteShapes, APanelIsSolidInsideAndClearInItsCorners) {
  const auto panel = SpriteShapes::RoundedRect("panel", 100, 60, 20.0f);
  EXPECT_EQ(Alpha(*panel, 50, 30), 255);
  EXPECT_EQ(Alpha(*panel, 0, 30), 255) << "the straight edges are filled to the border";
  EXPECT_EQ(Alpha(*panel, 50, 59), 255);
  const std::pair<int, int> corners[] = {{0, 0}, {99, 0}, {0, 59}, {99, 59}};
  for (auto [x, y] : corners) EXPECT_EQ(Alpha(*panel, x, y), 0) << x << "," << y;
  // Along the corner's diagonal the alpha rises from clear through soft to solid.
  int soft = 0;
  for (int i = 0; i < 20; ++i) {
    const int a = Alpha(*panel, i, i);
    if (a > 0 && a < 255) ++soft;
    if (i > 0) {
      EXPECT_GE(a, Alpha(*panel, i - 1, i - 1)) << i;
    }
  }
  EXPECT_GT(soft, 0) << "the arc has a soft edge";
}
