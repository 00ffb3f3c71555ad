// The loop between a backend and the engine, on the headless backend without GL: frames run
// on the fixed clock, the vertical-sync setting reaches the platform, and quitting stops it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {

// Records what the loop asks of it; quits after a set number of polls.
class ScriptedPlatform final : public Platform {
 public:
  bool Init() override { return true; }
  const char* name() const override { return "scripted"; }
  bool hasGraphics() const override { return false; }
  unsigned framebuffer() const override { return 0; }
  int width() const override { return 300; }
  int height() const override { return 500; }
  void Swap() override { ++swaps; }
  void SetVSyncCount(int count) override { vSync.push_back(count); }
  void PollEvents() override {
    if (++polls == quitAfterPolls) quit = true;
  }
  double Now() const override { return now; }
  void WaitUntil(double time) override { now = std::max(now, time); }
  bool quitRequested() const override { return quit; }
  void RequestQuit() override { quit = true; }
  bool OpenURL(const std::string&) override { return true; }
  bool InternetReachable() const override { return false; }
  std::string DeviceLanguage() const override { return "en"; }
  std::string DeviceModel() const override { return "test"; }

  double now = 0.0;
  int polls = 0, swaps = 0, quitAfterPolls = -1;
  bool quit = false;
  std::vector<int> vSync;
};

TEST(GameLoop, FixedClockRunsTheAskedFramesAndSwapsEach) {
  Engine world;
  ScriptedPlatform platform;
  GameLoop loop(world, platform, {ClockMode::Fixed});
  loop.Run(90);
  EXPECT_EQ(loop.framesRun(), 90);
  EXPECT_EQ(world.time().frameCount, 90);
  EXPECT_NEAR(world.time().time, 1.5, 1e-4);
  EXPECT_EQ(platform.swaps, 90);
  EXPECT_EQ(Screen::width(), 300);  // the surface's size reaches the screen
}

TEST(GameLoop, VSyncSettingReachesThePlatformWhenItChanges) {
  Engine world;
  ScriptedPlatform platform;
  GameLoop loop(world, platform, {ClockMode::Fixed});
  loop.Step();
  world.time().vSyncCount = 0;
  loop.Step();
  loop.Step();
  world.time().vSyncCount = 1;
  loop.Step();
  EXPECT_EQ(platform.vSync, (std::vector<int>{1, 0, 1}));
}

TEST(GameLoop, RealClockWaitsBetweenFramesAndStopsOnQuit) {
  Engine world;
  world.time().targetFrameRate = 20;
  ScriptedPlatform platform;
  platform.quitAfterPolls = 10;
  GameLoop loop(world, platform, {ClockMode::Real});
  loop.Run();
  // Every frame but the first had to wait for its turn; the waits moved the clock on.
  EXPECT_GE(loop.framesRun(), 4);
  EXPECT_LE(loop.framesRun(), 6);
  EXPECT_NEAR(platform.now, 0.05 * (loop.framesRun() - 1), 0.06);
}

TEST(HeadlessPlatform, RunsWithoutGraphicsWhenAskedAndReportsTheDevice) {
  PlatformConfig config;
  config.graphics = false;
  auto platform = CreateHeadlessPlatform(config);
  ASSERT_TRUE(platform->Init());
  EXPECT_FALSE(platform->hasGraphics());
  EXPECT_EQ(platform->width(), 1080);
  EXPECT_EQ(platform->height(), 1920);
  EXPECT_EQ(Platform::Current(), platform.get());
  EXPECT_FALSE(platform->InternetReachable());
  EXPECT_EQ(platform->DeviceLanguage(), "en");
  Engine world;
  GameLoop loop(world, *platform, {ClockMode::Fixed});
  loop.Run(5);
  EXPECT_EQ(world.time().frameCount, 5);
  platform.reset();
  EXPECT_EQ(Platform::Current(), nullptr);
}

}  // namespace
