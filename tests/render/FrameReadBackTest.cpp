// Reading the frame back: only a frame the renderer drew is read or saved, never the
// framebuffer's contents from before the first one.
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "render/OffscreenFixture.h"

namespace {

using FrameReadBack = OffscreenFixture;

bool FileExists(const std::string& path) {
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    return true;
  }
  return false;
}

TEST_F(FrameReadBack, NothingIsReadOrSavedBeforeTheFirstFrame) {
  const std::string path = std::string(TRAILMAZE_BINARY_DIR) + "/never-drawn-frame.png";
  std::remove(path.c_str());
  int w = -1, h = -1;
  EXPECT_TRUE(renderer->ReadPixels(w, h).empty());
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  engine::Log::SetEcho(false);
  EXPECT_FALSE(renderer->SaveScreenshot(path));
  engine::Log::SetEcho(true);
  EXPECT_FALSE(FileExists(path));

  DrawFrame();  // checks the size of what is read
  EXPECT_EQ(pixels.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
  EXPECT_TRUE(renderer->SaveScreenshot(path));
  EXPECT_TRUE(FileExists(path));
  std::remove(path.c_str());
}

}  // namespace
