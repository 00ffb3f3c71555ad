// The world's logo on the home screen: the first home screen of a run turns it open round the
// world's subtitle, later ones show it open at once; it closes when a level starts, also while
// it is still opening.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/home/HomePanelBuilder.h"
#include "content/popups/LogoPopupBuilder.h"
#include "content/popups/PopupManagerBuilder.h"
#include "engine/ui/Text.h"
#include "gameui/GameUiTestSupport.h"
#include "services/Config.h"
#include "ui/HomePanel.h"
#include "ui/LogoPopup.h"

namespace {

using gameui::kPlay;

const glm::vec2 kOpen{520.0f, 300.0f};

class LogoPopupTest : public gameui::GameUiTest {
 protected:
  // A world scene as far as the home screen goes: the canvas with the home panel and its logo.
  void RegisterHomeScenes() {
    for (const auto& [id, name] : Config::world_scenes) {
      world().RegisterScene(id, name, [this] { content::BuildHomePanel(world(), MakeCanvas()); });
    }
  }
  LogoPopup& LoadHome() {
    EXPECT_TRUE(world().LoadScene(Config::WorldID()));
    Frames(1);
    EXPECT_TRUE(HomePanel::instance && HomePanel::instance->logoPopup);
    return *HomePanel::instance->logoPopup;
  }
  static glm::vec2 Size(const LogoPopup& logo) { return logo.lineRect->sizeDelta(); }
  // The frame's turn, folded into (-180, 180].
  static float Turn(const LogoPopup& logo) {
    const float z = std::fmod(logo.lineRect->transform().localEulerAngles().z, 360.0f);
    return z > 180.0f ? z - 360.0f : (z <= -180.0f ? z + 360.0f : z);
  }
  static float SubtitleAlpha(const LogoPopup& logo) { return GroupAlpha(logo.subTitleObj.get()); }
};

TEST_F(LogoPopupTest, TheFirstHomeScreenOfARunTurnsTheLogoOpenAndLaterOnesShowItAtOnce) {
  Config::WorldOrderIndex(1);  // world 1
  RegisterHomeScenes();
  LogoPopup* logo = &LoadHome();
  EXPECT_TRUE(LogoPopup::logoOpened);
  EXPECT_EQ(logo->subTitleText->text(), "Water");

  Seconds(0.25f);  // its 0.3 s delay: closed, the subtitle not there yet
  EXPECT_EQ(Size(*logo), glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(SubtitleAlpha(*logo), 0.0f);
  EXPECT_FALSE(logo->isLogoOpened);

  Seconds(0.65f);  // 0.9 s: a 100 x 100 square, half-way through its half turn
  EXPECT_EQ(Size(*logo), glm::vec2(100.0f));
  EXPECT_GT(std::abs(Turn(*logo)), 10.0f);
  EXPECT_LT(std::abs(Turn(*logo)), 170.0f);
  EXPECT_FLOAT_EQ(SubtitleAlpha(*logo), 0.0f);

  Seconds(0.65f);  // 1.55 s: upright, widening into the subtitle's band as the subtitle comes
  EXPECT_NEAR(Turn(*logo), 0.0f, 0.5f);
  EXPECT_GT(Size(*logo).x, 100.0f);
  EXPECT_LT(Size(*logo).x, 520.0f);
  EXPECT_FLOAT_EQ(Size(*logo).y, 100.0f);
  EXPECT_GT(SubtitleAlpha(*logo), 0.0f);
  EXPECT_LT(SubtitleAlpha(*logo), 1.0f);

  Seconds(0.5f);  // 2.05 s: the band is full width and the frame grows tall
  EXPECT_FLOAT_EQ(Size(*logo).x, 520.0f);
  EXPECT_GT(Size(*logo).y, 100.0f);
  EXPECT_FLOAT_EQ(SubtitleAlpha(*logo), 1.0f);
  EXPECT_FALSE(logo->isLogoOpened);

  Seconds(0.3f);  // 2.35 s and the frames the chain's steps take to hand on
  Frames(3);
  EXPECT_EQ(Size(*logo), kOpen);
  EXPECT_TRUE(logo->isLogoOpened);

  // Back on a home screen in the same run (another world, then this one again): open at once.
  for (const int orderIndex : {0, 1}) {
    SCOPED_TRACE("order index " + std::to_string(orderIndex));
    Config::WorldOrderIndex(orderIndex);
    logo = &LoadHome();
    EXPECT_TRUE(logo->isLogoOpened);
    EXPECT_EQ(Size(*logo), kOpen);
    EXPECT_FLOAT_EQ(Turn(*logo), 0.0f);
    EXPECT_FLOAT_EQ(SubtitleAlpha(*logo), 1.0f);
    EXPECT_EQ(logo->subTitleText->text(), orderIndex == 0 ? "Forest" : "Water");
    Seconds(3.0f);  // and nothing animates later
    EXPECT_EQ(Size(*logo), kOpen);
    EXPECT_FLOAT_EQ(SubtitleAlpha(*logo), 1.0f);
  }
}

TEST_F(LogoPopupTest, TheSubtitleIsTheWorldsOwnAndTheTestWorldHasNone) {
  struct Case {
    int orderIndex;
    const char* subtitle;
  };
  // The built-in order holds worlds 2, 1, 5, 4, 3; index 5 is always the test world.
  const Case cases[] = {{0, "Forest"}, {1, "Water"},      {2, "Swamp"},
                        {3, "Underworld"}, {4, "Lava"}, {5, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtitle);
    Config::WorldOrderIndex(c.orderIndex);
    engine::GameObject& made = content::BuildLogoPopup(world(), MakeCanvas());
    Frames(1);
    EXPECT_EQ(made.GetComponent<LogoPopup>()->subTitleText->text(), c.subtitle);
    world().Destroy(made);
    Frames(1);
  }
  // A world the subtitle table does not know: an empty subtitle and a log line.
  Config::world_subtitles.erase(Config::WorldID());
  engine::GameObject& made = content::BuildLogoPopup(world(), MakeCanvas());
  Frames(1);
  EXPECT_EQ(made.GetComponent<LogoPopup>()->subTitleText->text(), "");
  EXPECT_TRUE(Logged(engine::LogType::Warning, "no subtitle"));
}

TEST_F(LogoPopupTest, ClosingShrinksTheFrameWithAThreeQuarterTurnAndHidesTheSubtitle) {
  LogoPopup::logoOpened = true;  // a later home screen: the logo starts open
  engine::GameObject& made = content::BuildLogoPopup(world(), MakeCanvas());
  Frames(1);
  LogoPopup& logo = *made.GetComponent<LogoPopup>();
  ASSERT_TRUE(logo.isLogoOpened);

  logo.ClosePopup(0.0f);
  Seconds(0.45f);
  EXPECT_FLOAT_EQ(Size(logo).x, 520.0f);
  EXPECT_LT(Size(logo).y, 300.0f);
  Seconds(0.5f);  // 0.95 s: narrowing to the square, not yet turning
  EXPECT_LT(Size(logo).x, 520.0f);
  EXPECT_FLOAT_EQ(Size(logo).y, 100.0f);
  EXPECT_FLOAT_EQ(Turn(logo), 0.0f);
  EXPECT_TRUE(logo.isLogoOpened) << "open until the close has ended";
  Seconds(0.3f);  // 1.25 s: turning and shrinking together, the subtitle fading
  EXPECT_LT(Size(logo).x, 100.0f);
  EXPECT_NE(Turn(logo), 0.0f);
  EXPECT_LT(SubtitleAlpha(logo), 1.0f);
  Seconds(0.35f);
  Frames(3);
  EXPECT_EQ(Size(logo), glm::vec2(0.0f));
  EXPECT_NEAR(Turn(logo), -90.0f, 0.5f) << "three quarters of a turn: 270 degrees";
  EXPECT_FLOAT_EQ(SubtitleAlpha(logo), 0.0f);
  EXPECT_FALSE(logo.isLogoOpened);
}

TEST_F(LogoPopupTest, PlayClosesTheLogoEvenWhileItIsStillOpening) {
  struct Case {
    float playAt;  // s after the home screen opened
    const char* when;
  };
  const Case cases[] = {{0.1f, "in its delay"}, {1.0f, "turning"}, {2.0f, "growing tall"},
                        {3.5f, "open"}};
  MakeLevels();
  content::BuildPopupManager(world());
  RegisterHomeScenes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    LogoPopup::logoOpened = false;
    LogoPopup& logo = LoadHome();
    HomePanel::instance->ShowButtons();
    HomePanel::buttonsPanelShowed = true;  // Play fades in within the first half second
    Seconds(c.playAt);
    // Play may not be in yet; the level start is what closes the logo, whoever calls it.
    if (!Tap(kPlay)) HomePanel::instance->PlayButton();
    ASSERT_TRUE(HomePanel::instance->isLoadLevelStarted);
    Seconds(2.0f);
    Frames(3);
    EXPECT_EQ(Size(logo), glm::vec2(0.0f));
    EXPECT_FALSE(logo.isLogoOpened);
    EXPECT_FLOAT_EQ(SubtitleAlpha(logo), 0.0f);
    Seconds(2.5f);  // what the opening would still have done never comes back
    EXPECT_EQ(Size(logo), glm::vec2(0.0f));
    EXPECT_FALSE(logo.isLogoOpened);
  }
}

}  // namespace
