// What the drawing tests read from a frame the renderer drew: a frame is RGBA bytes with rows
// from the top, as ReadPixels returns it, and points on it are screen points with the origin at
// the bottom-left, as screen rectangles and cameras give them. Colours come back from 0 to 1.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"

namespace testsupport {

using Pixels = std::vector<std::uint8_t>;

// The colour of the pixel at a screen point; (-1, -1, -1, -1) off the frame.
inline glm::vec4 PixelAt(const Pixels& pixels, int width, int height, int x, int y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(-1.0f);
  const std::size_t row = static_cast<std::size_t>(height - 1 - y);
  const std::uint8_t* p = &pixels[(row * static_cast<std::size_t>(width) + x) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}
inline glm::vec4 PixelAt(const Pixels& pixels, int width, int height, glm::vec2 at) {
  return PixelAt(pixels, width, height, static_cast<int>(at.x), static_cast<int>(at.y));
}

// The mean colour of the square of `radius` pixels each side round a screen point, of those of
// its pixels that are on the frame (zero when none is).
inline glm::vec4 MeanAround(const Pixels& pixels, int width, int height, glm::vec2 at,
                            int radius) {
  glm::vec4 sum(0.0f);
  int n = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int x = static_cast<int>(at.x) + dx;
      const int y = static_cast<int>(at.y) + dy;
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      sum += PixelAt(pixels, width, height, x, y);
      ++n;
    }
  }
  return n ? sum / static_cast<float>(n) : sum;
}

// The renderer's last frame, which must be `width` x `height`; a frame of another size fails the
// case and comes back black, so that reading it stays in bounds.
inline Pixels ReadFrame(engine::RenderSystem& renderer, int width, int height) {
  int w = 0, h = 0;
  Pixels pixels = renderer.ReadPixels(w, h);
  EXPECT_EQ(w, width);
  EXPECT_EQ(h, height);
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (w != width || h != height || pixels.size() != size) pixels.assign(size, 0);
  return pixels;
}

// Where a picture of the tests is kept: screenshots/<name> in the build tree, its folders made.
inline std::string ScreenshotPath(const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::path(TRAILMAZE_BINARY_DIR) / "screenshots" / name;
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

// Frames of one size side by side in one picture, the first on the left, for a person to
// compare; kept as ScreenshotPath(name).
inline void SaveSideBySide(const std::string& name, const std::vector<Pixels>& frames,
                           int width, int height) {
  const std::size_t panels = frames.size();
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  Pixels sheet(rowBytes * panels * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < panels; ++i) {
    ASSERT_EQ(frames[i].size(), rowBytes * static_cast<std::size_t>(height)) << name << " " << i;
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
      std::memcpy(&sheet[y * rowBytes * panels + i * rowBytes], &frames[i][y * rowBytes],
                  rowBytes);
    }
  }
  EXPECT_TRUE(engine::Screenshot::WritePng(ScreenshotPath(name),
                                           width * static_cast<int>(panels), height, sheet))
      << name;
}

}  // namespace testsupport
