// The device description from what this machine's GL ES driver and system really report: the
// driver's strings and limits reach the backend's table, and without a context the table says
// so instead of guessing.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Platform.h"
#include "game/GameTestFixture.h"
#include "services/Api.h"

namespace {

// The tests compare two views of the same machine: engine::QueryDeviceInfo gives what the driver
// and system answer, and Api::DeviceFields gives the name and value pairs made for the backend.
// The first test needs an initialised headless platform with a GL ES context before either is
// called; the second calls DeviceFields with no platform and expects the fallback values. The
// language test needs neither.
class DeviceInfoTest : public GameTest {
 protected:
  // Returns the value of the first field with that name. A missing field gives "?", which keeps it
  // apart from one that is present but empty, as graphicsDeviceName is without a context.
  static std::string Field(const engine::HttpFormFields& fields, const std::string& name) {
    for (const auto& [n, v] : fields) {
      if (n == name) return v;
    }
    return "?";
  }
};

TEST_F(DeviceInfoTest, TheDriversOwnAnswersFillTheGraphicsFields) {
  engine::PlatformConfig config;
  config.width = 64;
  config.height = 64;
  std::unique_ptr<engine::Platform> platform = engine::CreateHeadlessPlatform(config);
  ASSERT_TRUE(platform->Init());
  // A machine without GL ES can't show what a driver reports, so the test is skipped there rather
  // than failed.
  if (!platform->hasGraphics()) GTEST_SKIP() << "no GL ES context on this machine";

  const engine::DeviceInfo info = engine::QueryDeviceInfo(true);
  ASSERT_TRUE(info.graphics);
  EXPECT_FALSE(info.graphicsRenderer.empty());
  // Searching backwards from position 0 can match only at the very start: "OpenGL ES 3.2 ..."
  // gives 0, any other beginning gives npos.
  EXPECT_EQ(info.graphicsVersion.rfind("OpenGL ES 3", 0), 0u) << info.graphicsVersion;
  EXPECT_GE(info.glesMajor, 3);
  // What GL ES 3.0 promises at the least.
  EXPECT_GE(info.maxTextureSize, 2048);
  EXPECT_GE(info.maxCubeMapSize, 2048);
  EXPECT_GE(info.maxDrawBuffers, 4);
  EXPECT_GT(info.systemMemoryMB, 0);
  EXPECT_FALSE(info.processorType.empty());

  const engine::HttpFormFields fields = Api::DeviceFields();
  EXPECT_EQ(Field(fields, "graphicsDeviceName"), info.graphicsRenderer);
  EXPECT_EQ(Field(fields, "graphicsDeviceVersion"), info.graphicsVersion);
  EXPECT_EQ(Field(fields, "graphicsDeviceType"), "OpenGLES3");
  EXPECT_EQ(Field(fields, "maxTextureSize"), std::to_string(info.maxTextureSize));
  EXPECT_EQ(Field(fields, "supportedRenderTargetCount"), std::to_string(info.maxDrawBuffers));
  // A missing field would reach stoi as "?", which throws and so fails the test too.
  EXPECT_GE(std::stoi(Field(fields, "graphicsShaderLevel")), 35);
  EXPECT_EQ(Field(fields, "supportsInstancing"), "True");
  EXPECT_EQ(Field(fields, "supportsShadows"), "True");
  EXPECT_EQ(Field(fields, "npotSupport"), "Full");
  EXPECT_EQ(Field(fields, "deviceModel"), "Headless");
}

TEST_F(DeviceInfoTest, WithoutAContextTheTableSaysThereIsNoGraphics) {
  const engine::HttpFormFields fields = Api::DeviceFields();  // no platform at all
  // The exact count makes this test fail when a field is added to the table or dropped from it, so
  // the number has to change along with the table.
  EXPECT_EQ(fields.size(), 43u) << "every field but the id";
  EXPECT_EQ(Field(fields, "graphicsDeviceType"), "Null");
  EXPECT_EQ(Field(fields, "deviceType"), "Unknown");
  EXPECT_EQ(Field(fields, "graphicsDeviceName"), "");
  EXPECT_EQ(Field(fields, "maxTextureSize"), "0");
  EXPECT_EQ(Field(fields, "supportsShadows"), "False");
  EXPECT_EQ(Field(fields, "npotSupport"), "None");
  EXPECT_GT(std::stoi(Field(fields, "systemMemorySize")), 0) << "the system still answers";
}

TEST_F(DeviceInfoTest, LanguagesAreNamedInEnglish) {
  EXPECT_EQ(Api::LanguageName("en"), "English");
  EXPECT_EQ(Api::LanguageName("tr"), "Turkish");
  EXPECT_EQ(Api::LanguageName("nb"), "Norwegian");
  EXPECT_EQ(Api::LanguageName("zz"), "Unknown");
  EXPECT_EQ(Api::LanguageName(""), "Unknown");
}

}  // namespace
