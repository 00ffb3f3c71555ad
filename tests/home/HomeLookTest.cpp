// The home screens as a player sees them, drawn by the real renderer in the real world scenes:
// each of the five worlds open with its logo, a locked world, the coming-soon world and the
// locked world's popup. Each picture is kept under screenshots/home/ in the build tree and
// judged by the colours where its parts stand and by the size of its texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTestFixture.h"
#include "services/Config.h"
#include "services/SaveManager.h"
#include "support/FramePixels.h"
#include "ui/HomePanel.h"
#include "ui/LogoPopup.h"

namespace {

constexpr int kWidth = 540;  // half the reference screen
constexpr int kHeight = 960;
const std::string kPanel = "Canvas/HomePanel/BackgroundPanel/";
const std::string kButtons = kPanel + "Buttons/";

class HomeLook : public GameTest {
 protected:
  HomeLook() {
    engine::PlatformConfig config;
    config.width = kWidth;
    config.height = kHeight;
    platform = engine::CreateHeadlessPlatform(config);
    engine::Screen::Set(kWidth, kHeight);
    graphics = platform->Init() && platform->hasGraphics();
    engine::AddEngineSystems(world(), graphics ? platform.get() : nullptr);
    if (auto* renderer = world().GetSystem<engine::RenderSystem>()) renderer->SetDrawEvery(0);
    content::RegisterScenes(world());
    FreshRun();
  }
  ~HomeLook() override {
    engineInstance.reset();  // GL objects go while the context lives
    platform.reset();
    FreshRun();
  }
  static void FreshRun() {
    HomePanel::buttonsPanelShowed = false;
    HomePanel::worldChangeButtonsShowed = false;
    LogoPopup::logoOpened = false;
  }

  engine::Engine& world() { return *engineInstance; }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

  // The world at an order index, its home screen settled.
  void OpenHome(int orderIndex) {
    Config::WorldOrderIndex(orderIndex);
    ASSERT_TRUE(world().LoadScene(Config::WorldID()));
    Seconds(4.0f);
    ASSERT_TRUE(HomePanel::instance);
  }

  void Shoot(const std::string& name) {
    auto& renderer = *world().GetSystem<engine::RenderSystem>();
    pixels = testsupport::ReadFrame(renderer, kWidth, kHeight);
    EXPECT_TRUE(renderer.SaveScreenshot(testsupport::ScreenshotPath("home/" + name + ".png")))
        << name;
  }
  // Mean colour of a small square at a point of an object's rectangle (fractions of its size).
  glm::vec4 ColourAt(const std::string& path, glm::vec2 at = {0.5f, 0.5f}) const {
    engine::GameObject* object = engineInstance->Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return glm::vec4(-1.0f);
    const engine::Rect r = object->GetComponent<engine::RectTransform>()->screenRect();
    const glm::vec2 point{r.x + r.width * at.x, r.y + r.height * at.y};
    return testsupport::MeanAround(pixels, kWidth, kHeight, point, 1);
  }
  static bool IsAccent(const glm::vec4& c) { return c.x > 0.7f && c.y > 0.65f && c.z < 0.35f; }
  static bool IsDark(const glm::vec4& c) { return c.x < 0.25f && c.y < 0.25f && c.z < 0.35f; }
  // Texts keep to 36 units of the 1080 x 1920 reference screen or more.
  void ExpectReadable(const std::string& path) const {
    engine::GameObject* object = engineInstance->Find(path);
    ASSERT_NE(object, nullptr) << path;
    EXPECT_GE(object->GetComponent<engine::Text>()->fontSize(), 36.0f) << path;
  }

  std::unique_ptr<engine::Platform> platform;
  bool graphics = false;
  std::vector<std::uint8_t> pixels;
};

TEST_F(HomeLook, EachWorldOpenWithItsLogoPlayAndRoundButtons) {
  if (!graphics) GTEST_SKIP() << "no offscreen GL context";
  const int worlds[] = {1, 2, 3, 4, 5};
  for (const int id : worlds) {
    SCOPED_TRACE(Config::world_scenes.at(id));
    FreshRun();
    // The world first in the order, so that it is open.
    Config::worldsOrder = {id};
    for (int other = 1; other <= 5; ++other) {
      if (other != id) Config::worldsOrder.push_back(other);
    }
    SaveManager::SetLevel(0, id * 3);
    OpenHome(0);
    Shoot("open_" + Config::world_scenes.at(id));
    EXPECT_TRUE(IsAccent(ColourAt(kButtons + "PlayButton", {0.9f, 0.5f})));
    EXPECT_TRUE(IsDark(ColourAt(kButtons + "PlayButton/PlayMark")));
    EXPECT_TRUE(IsDark(ColourAt(kButtons + "SubButtons/SoundButton", {0.5f, 0.08f})));
    EXPECT_TRUE(IsDark(ColourAt(kPanel + "WorldChangeButtons/NextWorldButton", {0.5f, 0.1f})));
    EXPECT_TRUE(IsAccent(ColourAt(kPanel + "LogoPopup/Line", {0.5f, 0.01f}))) << "the frame";
    ExpectReadable(kButtons + "PlayButton/Label");
    const auto* label =
        engineInstance->Find(kButtons + "PlayButton/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), "LEVEL " + std::to_string(id * 3));
  }
}

TEST_F(HomeLook, ALockedWorldTheComingSoonWorldAndTheLockedPopup) {
  if (!graphics) GTEST_SKIP() << "no offscreen GL context";
  for (std::size_t i = 0; i < Config::unlockWorldValues.size(); ++i) {
    SaveManager::SetUnlockWorldValue(static_cast<int>(i), Config::unlockWorldValues[i]);
    SaveManager::SetUnlockWorldType(static_cast<int>(i), Config::unlockWorldType[i]);
  }
  OpenHome(1);
  Shoot("locked");
  EXPECT_TRUE(IsDark(ColourAt(kButtons + "LockedButton", {0.9f, 0.5f})));
  EXPECT_TRUE(IsAccent(ColourAt(kButtons + "LockedButton/Lock", {0.5f, 0.367f})))
      << "the lock's keyhole in the accent";
  EXPECT_EQ(engineInstance->Find(kButtons + "SubButtons"), nullptr);
  ExpectReadable(kButtons + "LockedButton/Label");

  HomePanel::instance->OpenLockedPopup();
  Seconds(0.5f);
  Shoot("locked_popup");
  EXPECT_TRUE(IsDark(ColourAt("Canvas/LockedPopup/Holder", {0.08f, 0.5f})));

  OpenHome(static_cast<int>(Config::worldsOrder.size()) - 1);
  Shoot("coming_soon");
  EXPECT_TRUE(IsDark(ColourAt(kButtons + "ComingSoonButton", {0.05f, 0.5f})));
  ExpectReadable(kButtons + "ComingSoonButton/Title");
  ExpectReadable(kButtons + "ComingSoonButton/Caption");
}

}  // namespace
