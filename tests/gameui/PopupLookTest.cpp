// The popups as a player sees them over a world's home board, drawn by the real renderer: the
// logo opening and open, the locked world's popup for a level and for gold, and every
// message. Each picture is kept under screenshots/popups/ in the build tree and judged by the
// colours where its parts stand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/popups/LockedPopupBuilder.h"
#include "engine/core/Screen.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestFixture.h"
#include "levels/LevelManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "services/SaveManager.h"
#include "support/FramePixels.h"
#include "ui/HomePanel.h"
#include "ui/LogoPopup.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/levelPopup.h"
#include "ui/lockedPopup.h"

namespace {

constexpr int kWidth = 540;  // half the reference screen
constexpr int kHeight = 960;

class PopupLook : public GameTest {
 protected:
  PopupLook() {
    engine::PlatformConfig config;
    config.width = kWidth;
    config.height = kHeight;
    platform = engine::CreateHeadlessPlatform(config);
    engine::Screen::Set(kWidth, kHeight);
    graphics = platform->Init() && platform->hasGraphics();
    engine::AddEngineSystems(world(), graphics ? platform.get() : nullptr);
    if (auto* renderer = world().GetSystem<engine::RenderSystem>()) renderer->SetDrawEvery(0);
    content::RegisterScenes(world());
    HomePanel::buttonsPanelShowed = false;  // a fresh run of the game
    LogoPopup::logoOpened = false;
  }
  ~PopupLook() override {
    engineInstance.reset();  // GL objects go while the context lives
    platform.reset();
    HomePanel::buttonsPanelShowed = false;
    LogoPopup::logoOpened = false;
  }

  engine::Engine& world() { return *engineInstance; }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

  void LoadHome() {
    ASSERT_TRUE(world().LoadScene(Config::WorldID()));
    Frames(1);
    ASSERT_TRUE(HomePanel::instance && HomePanel::instance->logoPopup);
  }

  // Keeps the frame as screenshots/popups/<name>.png and its pixels for judging.
  void Shoot(const std::string& name) {
    auto& renderer = *world().GetSystem<engine::RenderSystem>();
    pixels = testsupport::ReadFrame(renderer, kWidth, kHeight);
    EXPECT_TRUE(renderer.SaveScreenshot(testsupport::ScreenshotPath("popups/" + name + ".png")))
        << name;
  }
  // Mean colour of a small square round the middle of an object's rectangle, or round a point
  // of it given in fractions of its size (a button's end is clear of its label's letters).
  glm::vec4 ColourAt(const std::string& path, glm::vec2 at = {0.5f, 0.5f}) const {
    engine::GameObject* object = engineInstance->Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? ColourAt(*object, at) : glm::vec4(-1.0f);
  }
  glm::vec4 ColourAt(const engine::GameObject& object, glm::vec2 at = {0.5f, 0.5f}) const {
    const engine::Rect r = object.GetComponent<engine::RectTransform>()->screenRect();
    const glm::vec2 point{r.x + r.width * at.x, r.y + r.height * at.y};
    return testsupport::MeanAround(pixels, kWidth, kHeight, point, 1);
  }
  // While a frame turns as a small square, the corners of its square on screen (outside the
  // turned square) show what lies behind, as just beyond them: nothing in it peeks out.
  void ExpectCornersClear(const engine::GameObject& frame) const {
    const engine::Rect r = frame.GetComponent<engine::RectTransform>()->screenRect();
    const glm::vec2 corners[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    for (const glm::vec2 corner : corners) {
      const glm::vec2 inward = glm::vec2(1.0f) - 2.0f * corner;  // into the square
      const glm::vec2 at = glm::vec2(r.x, r.y) + corner * glm::vec2(r.width, r.height);
      const glm::vec2 in = at + 4.0f * inward;
      const glm::vec2 out = in - 12.0f * inward;
      const glm::vec4 a = Pixel(in), b = Pixel(out);
      EXPECT_LT(glm::length(glm::vec3(a - b)), 0.1f)
          << "corner " << corner.x << "," << corner.y << ": " << a.x << " " << a.y << " " << a.z;
    }
  }
  glm::vec4 Pixel(glm::vec2 screen) const {
    return testsupport::PixelAt(pixels, kWidth, kHeight, screen);
  }
  // The accent, #D9CA1C, as drawn: strong red and green, little blue.
  static bool IsAccent(const glm::vec4& c) {
    return c.x > 0.7f && c.y > 0.65f && c.z < 0.35f;
  }
  static bool IsDark(const glm::vec4& c) { return c.x < 0.25f && c.y < 0.25f && c.z < 0.3f; }

  void CloseMessage() {
    auto all = PopupManager::instance->gameObject().GetComponentsInChildren<MessagePopup>();
    for (MessagePopup* popup : all) popup->XButton();
    Seconds(0.4f);
  }

  std::unique_ptr<engine::Platform> platform;  // outlives the engine
  bool graphics = false;
  std::vector<std::uint8_t> pixels;
};

TEST_F(PopupLook, TheLogoOpeningAndOpenOverTheHomeBoard) {
  if (!graphics) GTEST_SKIP() << "no offscreen GL context";
  LoadHome();
  Seconds(0.9f);  // the square, turning: some 45 degrees to go
  Shoot("logo_opening");
  // The turning square: its dark inside where the open logo's middle will be.
  EXPECT_TRUE(IsDark(ColourAt("Canvas/HomePanel/BackgroundPanel/LogoPopup")));
  ExpectCornersClear(*world().Find("Canvas/HomePanel/BackgroundPanel/LogoPopup/Line"));

  Seconds(2.6f);  // open, and Play in
  Shoot("logo_open");
  const std::string logo = "Canvas/HomePanel/BackgroundPanel/LogoPopup/Line";
  EXPECT_TRUE(IsAccent(ColourAt(logo, {0.5f, 0.987f}))) << "the frame's edge";
  EXPECT_TRUE(IsDark(ColourAt(logo, {0.06f, 0.5f}))) << "its dark inside";
  EXPECT_TRUE(IsAccent(ColourAt("Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton")));
}

TEST_F(PopupLook, TheLockedWorldsPopupForALevelAndForGold) {
  if (!graphics) GTEST_SKIP() << "no offscreen GL context";
  SaveManager::SetUnlockWorldValue(0, 15);
  LoadHome();
  Seconds(3.6f);
  engine::GameObject* canvas = world().Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  engine::GameObject& made =
      content::BuildLockedPopup(world(), *canvas->GetComponent<engine::RectTransform>());
  auto* popup = made.GetComponent<lockedPopup>();
  struct Case {
    const char* name;
    bool gold;
    int value;
  };
  for (const Case& c : {Case{"locked_level", false, 15}, Case{"locked_gold", true, 300}}) {
    SCOPED_TRACE(c.name);
    SaveManager::SetUnlockWorldValue(Config::WorldOrderIndex(), c.value);
    if (c.gold) {
      popup->SetTextForGold();
    } else {
      popup->SetTextForLevel();
    }
    made.SetActive(true);
    Frames(2);
    Shoot(c.name);
    engine::Transform& box = *made.transform().Find("Holder");
    EXPECT_TRUE(IsAccent(ColourAt(box.Find("OKButton")->gameObject(), {0.05f, 0.5f})));
    EXPECT_TRUE(IsAccent(ColourAt(box.Find("Lock")->gameObject(), {0.5f, 0.1f})));
    EXPECT_TRUE(IsDark(ColourAt(box.gameObject(), {0.08f, 0.5f}))) << "the box hides the board";
    made.SetActive(false);
  }
}

TEST_F(PopupLook, EveryMessagePopup) {
  if (!graphics) GTEST_SKIP() << "no offscreen GL context";
  LoadHome();
  Seconds(3.6f);
  LevelManager& levels = *LevelManager::instance;
  const int last = levels.LevelCount(Config::WorldOrderIndex()) - 1;
  const std::string box = "PopupManager/Canvas/MessagePopup/Holder";

  // Play on a completed world.
  SaveManager::SetLevel(Config::WorldOrderIndex(), last);
  SaveManager::SetWorldCompleted(Config::WorldOrderIndex(), true);  // the last level was passed
  HomePanel::instance->PlayButton();
  Seconds(0.6f);
  Shoot("message_this_world_completed");
  EXPECT_TRUE(IsAccent(ColourAt(box + "/OKButton", {0.05f, 0.5f})));
  CloseMessage();

  // The world's last level solved.
  levelPopup::instance->OpenPopup(last, 0.0f);
  Seconds(0.6f);
  Shoot("message_world_completed");
  EXPECT_TRUE(IsAccent(ColourAt(box + "/OKButton", {0.05f, 0.5f})));
  EXPECT_FALSE(IsAccent(ColourAt(box + "/NoButton", {0.05f, 0.5f})));
  CloseMessage();

  // The level that unlocks the next world, as the board raises it.
  MessagePopup* unlock = PopupManager::instance->CreateMessagePopup();
  ASSERT_NE(unlock, nullptr);
  unlock->SetMessageText("Congratulations!\nUNLOCKED NEW WORLD");
  unlock->SetOKButtonText("GO TO WORLD");
  unlock->SetNOButtonText("CONTINUE");
  unlock->Show();
  Seconds(0.6f);
  Shoot("message_unlocked_new_world");
  EXPECT_TRUE(IsAccent(ColourAt(box + "/OKButton", {0.05f, 0.5f})));
  CloseMessage();

  // The rate request, as the camera lands on level 2 of the second world.
  Config::WorldOrderIndex(1);
  levels.levelID = 2;
  BoardManager& board = *BoardManager::instance;
  CameraManager::instance->SetCameraWithBoardSize(
      board.boardSize, board.levelHolder->transform().position(), 2.0f, 0.0f);
  Seconds(2.6f);  // landed, and the message grown in
  ASSERT_EQ(PopupManager::instance->OpenCount(), 1);
  Shoot("message_rate_us");
  EXPECT_TRUE(IsAccent(ColourAt(box + "/MessageText", {0.5f, 0.5f})) ||
              IsAccent(ColourAt(box + "/OKButton", {0.05f, 0.5f})));
}

TEST_F(PopupLook, TheLevelPopupTurningOpen) {
  if (!graphics) GTEST_SKIP() << "no offscreen GL context";
  LoadHome();
  Seconds(3.6f);
  HomePanel::instance->CloseHomePanel(0.0f);  // the popup opens over play
  Frames(2);
  levelPopup::instance->OpenPopup(3, 0.0f);
  Seconds(0.6f);  // a small square some 45 degrees from upright
  Shoot("level_popup_turning");
  ExpectCornersClear(*levelPopup::instance->line);
  Seconds(2.0f);
  Shoot("level_popup_open");
  EXPECT_TRUE(IsAccent(ColourAt(*levelPopup::instance->nextButton, {0.05f, 0.5f})));
}

}  // namespace
