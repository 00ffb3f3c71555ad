// Drawn: the in-game buttons over a played board in both layouts, the reminder's pulse with the
// hint tutorial, and the drag tutorial's hand, saved for a person to look at; the pixels are judged
// by where the hint bulb's accent shows and how the pulse whitens it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/world/WorldLook.h"
#include "engine/platform/Platform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "ingame/InGameScene.h"
#include "services/Config.h"
#include "services/SaveKeys.h"
#include "services/SaveManager.h"
#include "support/FramePixels.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class ButtonsLook : public ingame::InGameScene {
 protected:
  void SetUp() override {
    engine::PlatformConfig config;
    config.width = kWidth;
    config.height = kHeight;
    platform = engine::CreateHeadlessPlatform(config);
    ASSERT_TRUE(platform->Init());
    ASSERT_TRUE(platform->hasGraphics()) << "the offscreen GL ES context is missing";
    // The scene's engine again, now drawing into the platform's frame.
    engineInstance.reset();
    engine::InstanceRegistry::ResetAll();
    engineInstance = std::make_unique<engine::Engine>();
    engine::AddEngineSystems(world(), platform.get());
    renderer = world().GetSystem<engine::RenderSystem>();
    ASSERT_NE(renderer, nullptr);
    renderer->SetDrawEvery(1 << 20);  // only the frames read back are drawn
    Config::hintRemintTime = 3;       // the look, not the timing
  }
  // The world's sky and sun over the board tests' scene, as a world scene lights it.
  void LightAsTheWorld() {
    const content::WorldLook look = content::WorldLookFor(Config::WorldID());
    camera->backgroundColor = look.sky;
    engine::GameObject& sun = world().CreateGameObject("Directional Light");
    sun.transform().SetEulerAngles(look.sunAngles);
    auto& light = sun.AddComponent<engine::Light>();
    light.intensity = look.sunIntensity;
    light.shadows = engine::LightShadows::Soft;
    renderer->ambientLight = look.ambient;
  }
  void TearDown() override {
    engineInstance.reset();  // GL objects go while the context lives
    platform.reset();
  }

  std::vector<std::uint8_t> Draw() { return testsupport::ReadFrame(*renderer, kWidth, kHeight); }
  static glm::vec3 At(const std::vector<std::uint8_t>& pixels, int x, int y) {
    return glm::vec3(testsupport::PixelAt(pixels, kWidth, kHeight, x, y));
  }
  // Pixels of the hint button's screen rectangle that show the bulb's accent, and the mean blue
  // there (the accent has almost none; white has all).
  struct Bulb {
    int accent = 0;
    float blue = 0.0f;
  };
  Bulb BulbIn(const std::vector<std::uint8_t>& pixels) const {
    const engine::Rect r = panel->hintButton->GetComponent<engine::RectTransform>()->screenRect();
    Bulb bulb;
    int n = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y) {
      for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        const glm::vec3 c = At(pixels, x, y);
        if (c.x > 0.6f && c.y > 0.55f && c.z < 0.35f) ++bulb.accent;
        bulb.blue += c.z;
        ++n;
      }
    }
    if (n) bulb.blue /= static_cast<float>(n);
    return bulb;
  }
  static void Save(const std::string& name, const std::vector<testsupport::Pixels>& frames) {
    testsupport::SaveSideBySide(name, frames, kWidth, kHeight);
  }

  std::unique_ptr<engine::Platform> platform;
  engine::RenderSystem* renderer = nullptr;  // owned by the engine
};

TEST_F(ButtonsLook, BothLayoutsOverAPlayedBoard) {
  struct Case {
    const char* layout;
    bool bulbOnTheRight;
  };
  const Case cases[] = {{"l", false}, {"r", true}};
  std::vector<std::vector<std::uint8_t>> frames;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    if (!frames.empty()) SetUp();
    Config::hintButtonPosition = c.layout;
    BuildWithButtons(ingame::SmallWorlds(), true);
    LightAsTheWorld();
    PlayLevel(4);
    Seconds(0.5f);
    frames.push_back(Draw());
    const Bulb bulb = BulbIn(frames.back());
    EXPECT_GT(bulb.accent, 40) << "the bulb shows in the accent";
    const engine::Rect r = panel->hintButton->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_EQ(r.x > kWidth * 0.5f, c.bulbOnTheRight);
    if (frames.size() == 1) TearDown();
  }
  Save("ingame_buttons_layouts.png", frames);
}

TEST_F(ButtonsLook, TheReminderPulsesTheHintButtonAndTheTutorialPointsAtIt) {
  BuildWithButtons(ingame::SmallWorlds(), true);
  LightAsTheWorld();
  SaveManager::SetIsShowTutorialUsed();  // the plain pulse first
  PlayLevel(5);
  std::vector<std::vector<std::uint8_t>> frames;
  frames.push_back(Draw());
  const Bulb rest = BulbIn(frames.back());
  const float toPeak = static_cast<float>(Config::hintRemintTime) - 2.5f + 0.8f;
  Seconds(toPeak);  // 0.3 s delay and 0.5 s up
  ASSERT_TRUE(panel->isReminding());
  ASSERT_FALSE(panel->isTutorialHint);
  frames.push_back(Draw());
  const Bulb peak = BulbIn(frames.back());
  EXPECT_GT(peak.blue, rest.blue + 0.05f) << "the bulb whitens as the button swells";
  Seconds(0.5f);  // back down
  frames.push_back(Draw());

  // A first player on the fifth level gets the hint tutorial with the pulse.
  store().SetInt(SaveKeys::isShowTutorialUsed, 0);
  ArriveAt(6, 2.5f);
  Seconds(toPeak);
  ASSERT_TRUE(panel->isTutorialHint);
  frames.push_back(Draw());
  Save("ingame_reminder_pulse.png", frames);
}

TEST_F(ButtonsLook, TheDragTutorialsHandOverTheBoard) {
  BuildWithButtons(LevelManager::BuiltInLevelText(), true);
  LightAsTheWorld();
  PlayLevel(2);  // the hand was made at 2 s: its move starts now
  ASSERT_TRUE(TutorialManager::instance->handObject);
  std::vector<std::vector<std::uint8_t>> frames;
  frames.push_back(Draw());  // at the slot
  Seconds(0.75f);
  frames.push_back(Draw());  // on its way
  Seconds(0.7f);
  frames.push_back(Draw());  // at the piece's place
  Save("ingame_drag_hand.png", frames);
}

}  // namespace
