// Saving a frame as a PNG file reports failure whenever the file does not end up complete: a
// full disk, a folder that is not there, a name the C file calls would cut short.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/render/Screenshot.h"

using namespace engine;

namespace {

const std::vector<std::uint8_t> kPixels(4 * 3 * 4, 200);  // 4 x 3 RGBA

TEST(ScreenshotFile, AWriteThatDoesNotCompleteIsAFailure) {
  const std::string dir = testing::TempDir() + "/shot_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  struct Case {
    std::string path;
    const char* logged;
  };
  const Case cases[] = {
      {"/dev/full", "could not write all of /dev/full"},  // every write fails: a full disk
      {dir + "/no-such-folder/shot.png", "could not open"},
      {dir + std::string("/cut\0short.png", sizeof("/cut\0short.png") - 1), "zero byte"},
      {"", "zero byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    LogCapture log;
    EXPECT_FALSE(Screenshot::WritePng(c.path, 4, 3, kPixels));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find(c.logged), std::string::npos) << log.lines[0].text;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/cut")) << "the name was cut at its zero byte";

  // A good name gets the whole PNG.
  const std::string good = dir + "/shot.png";
  ASSERT_TRUE(Screenshot::WritePng(good, 4, 3, kPixels));
  std::ifstream in(good, std::ios::binary);
  std::string head(8, '\0');
  in.read(head.data(), 8);
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
  EXPECT_GT(std::filesystem::file_size(good), 8u);
  std::filesystem::remove_all(dir);
}

}  // namespace
