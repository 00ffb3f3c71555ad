// The start-up screens drawn offscreen: the consent question with its two answers on the
// backdrop, and the loading bar filling in the accent from the left while the world loads.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "startup/StartupScene.h"
#include "support/FramePixels.h"
#include "ui/LoadingBar.h"
#include "ui/SceneChanger.h"

namespace {

using startup::StartupScene;

// About (0.85, 0.79, 0.11), so its Lum is about 0.58, far above the 0.2 limit used below for an
// empty part of the bar.
const glm::vec3 kAccent{0xD9 / 255.0f, 0xCA / 255.0f, 0x1C / 255.0f};

// Draw copies one frame into pixels, and Pixel, Mean and Brightest read that copy, while the
// element's rect comes from the live scene. After frames have run, Draw must be called again or
// the two no longer belong together.
class StartupLook : public StartupScene {
 protected:
  StartupLook() : StartupScene(true) {}

  // The render system is dereferenced unchecked, so a test calls this only after its graphics
  // check.
  void Draw() {
    pixels = testsupport::ReadFrame(*world().GetSystem<engine::RenderSystem>(), kWidth, kHeight);
  }
  // The drawn colour at a screen pixel (origin bottom-left).
  glm::vec3 Pixel(int x, int y) const {
    return glm::vec3(testsupport::PixelAt(pixels, kWidth, kHeight, x, y));
  }
  // Mean colour over a part of an element's screen rect, given as fractions of it (0 to 1,
  // from its bottom-left).
  glm::vec3 Mean(const std::string& path, glm::vec2 from, glm::vec2 to) {
    engine::GameObject* object = world().Find(path);
    if (!object) {
      // Black alone would pass the checks that want a dark area, so a wrong path has to record a
      // failure of its own. ADD_FAILURE does that without leaving the function, which still owes a
      // colour.
      ADD_FAILURE() << "no " << path;
      return {};
    }
    const engine::Rect r = object->GetComponent<engine::RectTransform>()->screenRect();
    glm::vec3 sum(0.0f);
    int n = 0;
    // The start is truncated to a whole pixel and the end is exclusive: y 100, height 40 and
    // fractions 0.3 to 0.7 read rows 112 to 127.
    for (int y = static_cast<int>(r.y + r.height * from.y); y < r.y + r.height * to.y; ++y) {
      for (int x = static_cast<int>(r.x + r.width * from.x); x < r.x + r.width * to.x; ++x) {
        // Pixels off the screen are not counted either, so the mean is that of the visible part.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        sum += Pixel(x, y);
        ++n;
      }
    }
    // An area with no visible pixel gives black instead of a division by zero.
    return n ? sum / static_cast<float>(n) : sum;
  }
  // The brightest pixel's brightness over an element: text shows as light ink.
  float Brightest(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    // A missing element reads as 0 with no failure recorded here; the tests ask for more than a
    // limit, so they fail on it anyway.
    if (!object) return 0.0f;
    const engine::Rect r = object->GetComponent<engine::RectTransform>()->screenRect();
    float most = 0.0f;
    for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y) {
      for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        most = std::max(most, Lum(Pixel(x, y)));
      }
    }
    return most;
  }
  // Each channel must differ by less than `within`; the default 0.08 is about 20 steps of 255.
  static bool Near(glm::vec3 a, glm::vec3 b, float within = 0.08f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(within)));
  }
  // A plain average of the channels, not weighted for the eye.
  static float Lum(glm::vec3 c) { return (c.x + c.y + c.z) / 3.0f; }

  std::vector<std::uint8_t> pixels;
};

TEST_F(StartupLook, TheConsentScreenShowsTheQuestionAndBothAnswersOverTheBackdrop) {
  if (!graphics) GTEST_SKIP() << "no GL context on this machine";
  ASSERT_TRUE(world().LoadScene(content::kConsentBuildIndex));
  ASSERT_TRUE(UntilScene("GDPR"));
  Frames(2);
  Draw();
  // Two frames into a half-second fade the screen is still almost black.
  EXPECT_LT(Lum(Mean("Canvas/GDPR/MainPanel", {0.1f, 0.1f}, {0.9f, 0.9f})), 0.1f)
      << "the curtain is still down as the scene appears";

  ASSERT_TRUE(Until([] { return !SceneChanger::instance->IsBusy(); }, 1.0f));
  // The copy still holds the dark frame, so the lifted curtain needs a new one.
  Draw();
  const std::string main = "Canvas/GDPR/MainPanel";
  EXPECT_TRUE(Near(Mean(main + "/YesButton", {0.05f, 0.6f}, {0.2f, 0.9f}), kAccent))
      << "Yes in the accent";
  // The same patch as on the Yes button, so the two are compared like with like.
  const glm::vec3 no = Mean(main + "/NoButton", {0.05f, 0.6f}, {0.2f, 0.9f});
  const glm::vec3 panel = Mean(main, {0.02f, 0.45f}, {0.06f, 0.55f});
  // One channel that is 0.3 or more away is enough to pass.
  EXPECT_FALSE(Near(no, kAccent, 0.3f)) << "No stands back";
  EXPECT_GT(Lum(no), Lum(panel) + 0.03f) << "but shows as a button on the panel";
  EXPECT_GT(Brightest(main + "/MainText"), 0.8f) << "the question is written";
  EXPECT_GT(Brightest(main + "/Title"), 0.8f);
  EXPECT_GT(Brightest("Canvas/Title"), 0.8f) << "the game's name above";
  const glm::vec3 backdrop = Mean("Canvas/Backdrop", {0.02f, 0.02f}, {0.1f, 0.1f});
  // About (0.09, 0.13, 0.23): on so dark a colour the default tolerance would be nearly as large
  // as the red channel itself.
  EXPECT_TRUE(Near(backdrop, {0x16 / 255.0f, 0x20 / 255.0f, 0x3A / 255.0f}, 0.03f));

  ASSERT_TRUE(Tap(main + "/YesButton"));
  Seconds(0.4f);
  Draw();
  EXPECT_TRUE(Near(Mean("Canvas/GDPR/YesPanel/Badge", {0.3f, 0.1f}, {0.5f, 0.3f}), kAccent))
      << "the thanks with its badge";
  EXPECT_GT(Brightest("Canvas/GDPR/YesPanel/Title"), 0.8f);
}

TEST_F(StartupLook, TheLoadingBarFillsInTheAccentFromTheLeftAsTheWorldLoads) {
  if (!graphics) GTEST_SKIP() << "no GL context on this machine";
  // Must come before the load, so that the bar finds the held service and stays empty for as long
  // as the test looks.
  HoldBackRemoteValues();
  ASSERT_TRUE(world().LoadScene(content::kLoadingBarBuildIndex));
  ASSERT_TRUE(UntilScene("VelloadDemo"));
  Seconds(1.0f);
  Draw();
  const std::string fill = "Canvas/LoadingBar/Track/Fill";
  const glm::vec3 emptyLeft = Mean(fill, {0.05f, 0.3f}, {0.15f, 0.7f});
  EXPECT_LT(Lum(emptyLeft), 0.2f) << "an empty track while the values are awaited";
  EXPECT_GT(Brightest("Canvas/LoadingBar/LoadingText"), 0.5f);
  // Something moves along the track while the service is slow: its halves trade light.
  const std::string track = "Canvas/LoadingBar/Track";
  const float leftBefore = Lum(Mean(track, {0.05f, 0.3f}, {0.45f, 0.7f}));
  const float rightBefore = Lum(Mean(track, {0.55f, 0.3f}, {0.95f, 0.7f}));
  Seconds(1.1f);
  Draw();
  const float leftAfter = Lum(Mean(track, {0.05f, 0.3f}, {0.45f, 0.7f}));
  const float rightAfter = Lum(Mean(track, {0.55f, 0.3f}, {0.95f, 0.7f}));
  // Comparing the difference between the halves cancels a change that brightens both alike. Left
  // 0.20 and right 0.10 turning into 0.10 and 0.20 moves it from 0.10 to -0.10, a change of 0.20.
  EXPECT_GT(std::abs((leftAfter - rightAfter) - (leftBefore - rightBefore)), 0.03f)
      << "the waiting track moves";
  EXPECT_FLOAT_EQ(world().Find(fill)->GetComponent<LoadingBar>()->loading_image->fillAmount(),
                  0.0f) << "the bar's own fill still waits";

  held.Release();
  auto* bar = world().Find(fill)->GetComponent<LoadingBar>();
  // The condition is tested before each frame, so the wait ends on the first frame past 0.3. The
  // limit of 0.8 below keeps the right-hand patch, which starts at 0.88, ahead of the fill.
  ASSERT_TRUE(Until([bar] { return bar->loading_image->fillAmount() > 0.3f; }, 1.0f));
  ASSERT_LT(bar->loading_image->fillAmount(), 0.8f);
  ASSERT_TRUE(bar->waitingMotion);
  EXPECT_FALSE(bar->waitingMotion->activeSelf()) << "the fill moves now";
  Draw();
  EXPECT_TRUE(Near(Mean(fill, {0.05f, 0.3f}, {0.15f, 0.7f}), kAccent)) << "filled on the left";
  EXPECT_LT(Lum(Mean(fill, {0.88f, 0.3f}, {0.95f, 0.7f})), 0.2f) << "still empty on the right";
  // The held-back service had no values: the built-in order's first world opens.
  EXPECT_TRUE(UntilScene("ForestScene", 1.0f));
}

}  // namespace
