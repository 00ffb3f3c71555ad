// The progress bar drawn in a world scene: a level of the first world with several necessary
// cells, photographed with part of its route laid and once the route is complete; the filled
// part reads in the connect colour, the rest in the bar's own, and the end marker lights.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Rect.h"
#include "game/GameTestFixture.h"
#include "progress/WorldBar.h"
#include "puzzle/BoardRoute.h"
#include "puzzle/BoardTypes.h"
#include "puzzle/PathCalculater.h"
#include "scene/ThemeManager.h"
#include "support/FramePixels.h"

namespace {

using namespace progresstest;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// A level of the first world whose solution, laid piece by piece in key order, reaches some of
// its necessary cells before the route is complete: the first such level and how many pieces
// reach that point.
struct Choice {
  int levelID = 0;
  int piecesForPart = 0;
};

Choice ChoosePartlyReachedLevel(const LevelManager& levels) {
  const int count = levels.LevelCount(0);
  for (int id = 1; id < count; ++id) {
    const Level* level = levels.FindLevel(0, id);
    if (!level) continue;
    const std::vector<Cell> necessary =
        BoardRoute::CellsOfType(level->boardTypes, BoardTypes::necessary);
    const auto start = BoardRoute::LastCellOfType(level->boardTypes, BoardTypes::start);
    const auto end = BoardRoute::LastCellOfType(level->boardTypes, BoardTypes::end);
    if (necessary.size() < 2 || !start || !end) continue;
    CellMatrix fill(level->boardTypes.Width(), level->boardTypes.Height(), 0);
    fill[*start] = 1;
    fill[*end] = 1;
    int laid = 0;
    for (const auto& [key, piece] : level->blockGroups) {
      if (std::size_t(laid) >= level->paths.size()) break;
      const Cell anchor = level->paths[std::size_t(laid)];
      for (std::int32_t i = 0; i < piece.Width(); ++i) {
        for (std::int32_t j = 0; j < piece.Height(); ++j) {
          const Cell c = anchor + Cell{i, j};
          if (piece(i, j) > 0 && fill.Contains(c)) fill[c] = piece(i, j);
        }
      }
      ++laid;
      if (!BoardRoute::availablePath(*start, *end, fill, necessary).empty()) break;
      std::size_t reached = 0;
      for (Cell n : necessary) {
        if (!PathCalculater::AvailablePath(*start, n, fill).empty()) ++reached;
      }
      if (reached > 0 && reached < necessary.size()) return {id, laid};
    }
  }
  return {};
}

class ProgressLook : public GameTest {
 protected:
  ProgressLook() {
    engine::PlatformConfig config;
    config.width = kWidth;
    config.height = kHeight;
    platform = engine::CreateHeadlessPlatform(config);
  }
  ~ProgressLook() override { engineInstance.reset(); }  // GL objects go while the context lives

  void SetUp() override {
    ASSERT_TRUE(platform->Init());
    ASSERT_TRUE(platform->hasGraphics()) << "the offscreen GL ES context is missing";
    engine::Screen::Set(kWidth, kHeight);
    Config::SetScreenHeight(kHeight);
    engine::AddEngineSystems(world(), platform.get());
    renderer = world().GetSystem<engine::RenderSystem>();
    renderer->SetDrawEvery(0);  // only the photographs are drawn
  }

  engine::Engine& world() { return *engineInstance; }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  void Shoot(const std::string& name) {
    pixels = testsupport::ReadFrame(*renderer, kWidth, kHeight);
    EXPECT_TRUE(renderer->SaveScreenshot(testsupport::ScreenshotPath(name)));
  }
  // Mean colour of a small square around a screen point (origin bottom-left).
  glm::vec4 Mean(glm::vec2 at, int radius = 1) const {
    return testsupport::MeanAround(pixels, kWidth, kHeight, at, radius);
  }
  static float Distance(const glm::vec4& a, const glm::vec4& b) {
    return glm::length(glm::vec3(a) - glm::vec3(b));
  }
  // A point on the bar's line at a fraction of its width.
  glm::vec2 OnBar(PathProgress& bar, float fraction) {
    const engine::Rect r = bar.pathProgressHolder->screenRect();
    return {r.x + fraction * r.width, r.y + r.height * 0.5f};
  }

  std::unique_ptr<engine::Platform> platform;  // outlives the engine
  engine::RenderSystem* renderer = nullptr;     // owned by the engine
  std::vector<std::uint8_t> pixels;
};

TEST_F(ProgressLook, AWorldLevelsBarHalfFilledAndComplete) {
  content::RegisterScenes(world());
  Config::WorldOrderIndex(0);  // the first world, as a player starts
  ASSERT_TRUE(world().LoadScene(Config::WorldID()));
  ASSERT_TRUE(WaitForHome(world()));
  PathProgress* bar = WorldBar();
  ASSERT_NE(bar, nullptr) << "the world scene carries the bar and the buttons";
  const Choice choice = ChoosePartlyReachedLevel(*LevelManager::instance);
  ASSERT_GT(choice.levelID, 0) << "no first-world level reaches part of its necessary cells";
  ASSERT_TRUE(PlayLevel(world(), choice.levelID));
  const int points = static_cast<int>(bar->backgroundPoints.size());
  ASSERT_GE(points, 2);
  EXPECT_EQ(bar->levelText->text(), "LEVEL " + std::to_string(choice.levelID));
  EXPECT_FLOAT_EQ(bar->alphaGroup()->alpha(), 1.0f);
  // "LEVEL n" stays readable: at least 36 px tall on the 1080 x 1920 screen it was laid out for.
  const float pixelsPerUnit =
      bar->pathProgressHolder->screenRect().width / bar->pathProgressHolder->rect().width;
  EXPECT_GE(bar->levelText->fontSize() * pixelsPerUnit, 36.0f * kHeight / 1920.0f);

  const std::vector<Cell>& anchors = LevelManager::instance->GetLevelPaths(choice.levelID);
  for (int q = 0; q < choice.piecesForPart; ++q) {
    BoardManager::instance->MoveToBoard(*BlockGroupsManager::instance->Group(std::size_t(q)),
                                        anchors[std::size_t(q)]);
  }
  const int reached = BoardManager::instance->PathProgressCount();
  ASSERT_GT(reached, 0);
  ASSERT_LT(reached, points);
  Seconds(1.2f);  // the pieces have landed and the fill has settled
  Shoot("progress_half.png");
  const float each = 1.0f / static_cast<float>(points + 1);
  const glm::vec4 connect = ThemeManager::GetInnerConnectColor();
  const glm::vec4 grey = ThemeManager::GetProgressBarColor();
  const glm::vec4 filled = Mean(OnBar(*bar, each * 0.5f));
  const glm::vec4 ahead = Mean(OnBar(*bar, each * (static_cast<float>(reached) + 1.5f)));
  EXPECT_LT(Distance(filled, connect), 0.15f) << "the route so far shows in the connect colour";
  EXPECT_LT(Distance(ahead, grey), 0.15f) << "what is left shows in the bar's own colour";
  const engine::Rect inner = bar->endInnerImage->rectTransform()->screenRect();
  const glm::vec2 ring{inner.x + inner.width * 0.1f, inner.y + inner.height * 0.5f};
  const glm::vec4 glow = ThemeManager::GetInnerGlowColor();
  EXPECT_GT(Distance(Mean(ring), glow), 0.3f) << "the end marker is dark until the route is done";

  for (std::size_t q = std::size_t(choice.piecesForPart); q < anchors.size(); ++q) {
    BoardManager::instance->MoveToBoard(*BlockGroupsManager::instance->Group(q), anchors[q]);
  }
  ASSERT_TRUE(Config::isGameBusy) << "the solution completes the route";
  Seconds(1.1f);  // full, the end marker filled, not yet fading
  Shoot("progress_complete.png");
  EXPECT_LT(Distance(Mean(OnBar(*bar, 1.0f - each * 0.5f)), connect), 0.15f);
  EXPECT_LT(Distance(Mean(ring), glow), 0.15f) << "the end marker lights";
  Seconds(1.5f);
  EXPECT_EQ(bar->alphaGroup()->alpha(), 0.0f) << "and then the bar is gone";
}

}  // namespace
