// Hints in a real world scene, drawn offscreen: after Play, the first hint puts its ghost on the
// board in the hint colour and sends the piece in its way home; the second shows the level's
// last piece; a third request changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/GameTestFixture.h"
#include "levels/LevelManager.h"
#include "scene/BlockGroup.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/HintManager.h"
#include "services/Config.h"
#include "services/SaveManager.h"
#include "support/FramePixels.h"
#include "ui/HomePanel.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

class WorldHints : public GameTest {
 protected:
  WorldHints() {
    engine::PlatformConfig config;
    config.width = kWidth;
    config.height = kHeight;
    platform = engine::CreateHeadlessPlatform(config);
    graphics = platform->Init() && platform->hasGraphics();
    engine::AddEngineSystems(world(), graphics ? platform.get() : nullptr);
    if (auto* renderer = world().GetSystem<engine::RenderSystem>()) renderer->SetDrawEvery(0);
    content::RegisterScenes(world());
    HomePanel::buttonsPanelShowed = false;  // a fresh run of the game
  }
  ~WorldHints() override {
    engineInstance.reset();  // GL objects go while the context lives
    platform.reset();
    HomePanel::buttonsPanelShowed = false;
  }

  engine::Engine& world() { return *engineInstance; }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

  // Frames until the pieces of the level in play take fingers, as a player waits for them.
  bool UntilPlayable(float seconds) {
    auto playable = [] {
      if (Config::isGameBusy || !BlockGroupsManager::instance) return false;
      if (CameraManager::instance && CameraManager::instance->isCameraSendToNewLevel) {
        return false;
      }
      const auto& pieces = BlockGroupsManager::instance->waitingBlockGroups;
      if (pieces.empty()) return false;
      for (std::size_t q = 0; q < pieces.size(); ++q) {
        const BlockGroup* piece = BlockGroupsManager::instance->Group(q);
        if (!piece || piece->isUnmovable || piece->isBusy) return false;
      }
      return true;
    };
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      if (playable()) return true;
      Frames(1);
    }
    return playable();
  }

  // Mean colour (0 to 1) of the drawn frame around where a world point shows.
  glm::vec3 ColourAt(const std::vector<std::uint8_t>& pixels, const glm::vec3& point) const {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(point);
    return glm::vec3(testsupport::MeanAround(pixels, kWidth, kHeight, glm::vec2(s), 2));
  }
  std::vector<std::uint8_t> Draw() {
    return testsupport::ReadFrame(*world().GetSystem<engine::RenderSystem>(), kWidth, kHeight);
  }

  std::unique_ptr<engine::Platform> platform;  // outlives the engine
  bool graphics = false;
};

TEST_F(WorldHints, TheFirstHintInTheForestShowsWhereThePieceGoesAndClearsItsWay) {
  // Neither the drag tutorial nor the hint reminder may ask for a hint of their own here.
  Config::maxTutorialLevelID = 0;
  Config::hintRemintTime = 1000;
  constexpr int kLevel = 3;  // 2 x 7: a column of three at 1x0, a hook of three at 0x2
  SaveManager::SetLevel(Config::WorldOrderIndex(), kLevel);
  ASSERT_TRUE(world().LoadScene("ForestScene"));
  Frames(2);
  ASSERT_TRUE(HomePanel::instance);
  ASSERT_TRUE(HintManager::instance);
  Seconds(3.5f);
  HomePanel::instance->PlayButton();
  ASSERT_TRUE(UntilPlayable(30.0f));
  ASSERT_EQ(LevelManager::instance->levelID, kLevel);
  HintManager& hints = *HintManager::instance;
  BoardManager& board = *BoardManager::instance;
  BlockGroupsManager& pieces = *BlockGroupsManager::instance;
  const std::vector<Cell> anchors = LevelManager::instance->GetLevelPaths(kLevel);
  ASSERT_EQ(anchors, (std::vector<Cell>{{1, 0}, {0, 2}}));
  EXPECT_EQ(hints.fakeBlockMatrix.Width(), board.boardSize.x);
  EXPECT_EQ(hints.fakeBlockMatrix.Height(), board.boardSize.y);

  // The column lies one cell up from its anchor, over both hints' cells.
  BlockGroup& column = *pieces.Group(0);
  board.MoveToBoard(column, {1, 1});
  ASSERT_TRUE(column.onBoard);
  Frames(1);
  auto blockPoint = [&board](Cell c) {
    glm::vec3 p = board.boardObjectMatrix.At(c)->transform().position();
    p.y = 0.0f;
    return p;
  };
  std::vector<std::uint8_t> before;
  if (graphics) before = Draw();

  hints.ShowHint();
  EXPECT_TRUE(hints.hintUsed);
  EXPECT_FALSE(column.onBoard) << "the piece in the hint's way is lifted";
  Seconds(0.6f);
  // The piece's own drop preview bears the same name; the hint is the one on show.
  ASSERT_EQ(hints.hintObjectList.size(), 1u);
  engine::GameObject* ghost = hints.hintObjectList[0].get();
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->name, "FakeBlockGroup_0");
  EXPECT_EQ(ghost->transform().parent(), &board.levelHolder->transform());
  EXPECT_TRUE(ghost->activeInHierarchy());
  for (const auto* renderer : ghost->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    EXPECT_EQ(renderer->sharedMaterial(), pieces.hintObjectMaterial);
  }
  const glm::vec3 home = column.firstPoint->position();
  EXPECT_NEAR(column.transform().position().x, home.x, 1e-3f);
  EXPECT_NEAR(column.transform().position().z, home.z, 1e-3f);
  for (std::int32_t y = 0; y < 3; ++y) {
    engine::GameObject* block = hints.fakeBlockMatrix.At({1, y});
    ASSERT_NE(block, nullptr) << y;
    const glm::vec3 at = block->transform().position();
    const glm::vec3 want = blockPoint({1, y});
    EXPECT_NEAR(at.x, want.x, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);
    EXPECT_NEAR(at.z, want.z, 1e-3f);
  }
  if (graphics) {
    // Where the column stood, the hint now shows its colour: yellower than the board's blocks.
    const std::vector<std::uint8_t> after = Draw();
    for (std::int32_t y = 1; y < 3; ++y) {
      const glm::vec3 was = ColourAt(before, blockPoint({1, y}));
      const glm::vec3 now = ColourAt(after, blockPoint({1, y}));
      EXPECT_GT(now.x + now.y - 2.0f * now.z, was.x + was.y - 2.0f * was.z + 0.1f)
          << "cell 1x" << y;
    }
    const glm::vec3 free = ColourAt(after, blockPoint({1, 4}));
    const glm::vec3 hinted = ColourAt(after, blockPoint({1, 0}));
    EXPECT_GT(hinted.x + hinted.y - 2.0f * hinted.z, free.x + free.y - 2.0f * free.z + 0.1f);
  }

  // The second hint is the level's last; the third request finds none left.
  hints.ShowHint();
  hints.ShowHint();
  Frames(1);
  EXPECT_EQ(hints.currentHintCount, 2);
  ASSERT_EQ(hints.hintObjectList.size(), 2u);
  ASSERT_NE(hints.hintObjectList[1].get(), nullptr);
  EXPECT_EQ(hints.hintObjectList[1]->name, "FakeBlockGroup_1");
  for (Cell c : {Cell{0, 2}, Cell{0, 3}, Cell{1, 3}}) {
    EXPECT_NE(hints.fakeBlockMatrix.At(c), nullptr) << c.x << "x" << c.y;
  }
}

}  // namespace
