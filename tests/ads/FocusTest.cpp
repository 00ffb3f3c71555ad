// The player leaving and coming back, as the window's focus or the page's visibility tells it:
// the game loop hands each change to the engine, the advertising layer hears that the
// application resumed, the music stops while away and starts again on return, and no frame of
// the game runs in between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsTest.h"
#include "content/audio/SoundManagerTemplate.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/Platform.h"
#include "scene/SoundManager.h"
#include "services/SaveKeys.h"

namespace adstest {
namespace {

// A backend whose focus the case sets, on a clock it moves by hand.
class FocusPlatform final : public engine::Platform {
 public:
  bool Init() override { return true; }
  const char* name() const override { return "focus"; }
  bool hasGraphics() const override { return false; }
  unsigned framebuffer() const override { return 0; }
  int width() const override { return 1080; }
  int height() const override { return 1920; }
  void Swap() override {}
  void SetVSyncCount(int) override {}
  void PollEvents() override {}
  double Now() const override { return now; }
  void WaitUntil(double time) override { now = std::max(now, time); }
  bool quitRequested() const override { return false; }
  void RequestQuit() override {}
  bool OpenURL(const std::string&) override { return false; }
  bool InternetReachable() const override { return false; }
  std::string DeviceLanguage() const override { return "en"; }
  std::string DeviceModel() const override { return "test"; }

  void Focus(bool hasFocus) { ReportFocus(hasFocus); }
  double now = 0.0;
};

class FocusTest : public AdsTest {
 protected:
  int Resumes() const {
    int n = 0;
    for (const std::string& text : log.Texts(engine::LogType::Log)) {
      if (text == "HouseAds: the application resumed") ++n;
    }
    return n;
  }
  // Steps of the loop a frame's time apart.
  void Steps(engine::GameLoop& loop, FocusPlatform& platform, int count) {
    for (int i = 0; i < count; ++i) {
      platform.now += 1.0 / 60.0;
      loop.Step();
    }
  }
};

TEST_F(FocusTest, AwayAndBackReachesTheAdvertsAndStopsAndRestartsTheMusic) {
  MakeLoaded();
  content::CreateSoundManager(*engineInstance);
  SoundManager& sound = *SoundManager::instance;
  FocusPlatform platform;
  engine::GameLoop loop(*engineInstance, platform, {engine::ClockMode::Real});
  Steps(loop, platform, 10);
  ASSERT_TRUE(sound.backgroundMusic->isPlaying());

  struct Step {
    const char* what;
    std::vector<bool> focus;  // what the platform hears before the loop's next step
    bool musicAfter;
    int resumesAfter;
    bool framesRun;  // the game's frames go on
  };
  const Step steps[] = {
      {"the window loses focus", {false}, false, 0, false},
      {"still away", {}, false, 0, false},
      {"back", {true}, true, 1, true},
      {"hidden and shown again between two steps", {false, true}, true, 2, true},
      {"the same focus again is no change", {true}, true, 2, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    for (const bool focus : s.focus) platform.Focus(focus);
    const int framesBefore = loop.framesRun();
    const double timeBefore = engineInstance->time().time;
    Steps(loop, platform, 30);
    EXPECT_EQ(sound.backgroundMusic->isPlaying(), s.musicAfter);
    EXPECT_EQ(Resumes(), s.resumesAfter) << "the advertising SDK is told it resumed";
    EXPECT_EQ(loop.framesRun() > framesBefore, s.framesRun);
    EXPECT_EQ(engineInstance->time().time > timeBefore, s.framesRun);
  }

  // Half a minute away costs the game's clock nothing: it goes on from where it was.
  platform.Focus(false);
  Steps(loop, platform, 1);
  const double left = engineInstance->time().time;
  platform.now += 30.0;
  platform.Focus(true);
  Steps(loop, platform, 6);
  EXPECT_LT(engineInstance->time().time - left, 0.2) << "no stall of the time away";

  // With sound switched off, coming back starts no music.
  store().SetInt(std::string(SaveKeys::soundStatus), 0);
  platform.Focus(false);
  Steps(loop, platform, 2);
  platform.Focus(true);
  Steps(loop, platform, 2);
  EXPECT_FALSE(sound.backgroundMusic->isPlaying());
}

}  // namespace
}  // namespace adstest
