// Drawn: a level in each of the five worlds, as play reaches it, and the Lava world again in
// the rain, saved side by side for a person to look at. Judged by the ground around the pieces:
// every world's differs plainly from every other's, and rain shows pale streaks over it that
// are gone once the rain is switched off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "game/GameTestFixture.h"
#include "levels/LevelManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/PlayerManager.h"
#include "scene/Settings.h"
#include "services/Config.h"
#include "support/FramePixels.h"
#include "ui/HomePanel.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
using Frame = std::vector<std::uint8_t>;

class WorldLook : public GameTest {
 protected:
  void SetUp() override {
    engine::PlatformConfig config;
    config.width = kWidth;
    config.height = kHeight;
    platform = engine::CreateHeadlessPlatform(config);
    ASSERT_TRUE(platform->Init());
    ASSERT_TRUE(platform->hasGraphics()) << "the offscreen GL ES context is missing";
    engineInstance.reset();
    engine::InstanceRegistry::ResetAll();
    engineInstance = std::make_unique<engine::Engine>();
    engine::AddEngineSystems(*engineInstance, platform.get());
    renderer = engineInstance->GetSystem<engine::RenderSystem>();
    ASSERT_NE(renderer, nullptr);
    renderer->SetDrawEvery(1 << 20);  // only the frames read back are drawn
    content::RegisterScenes(*engineInstance);
  }
  void TearDown() override {
    engineInstance.reset();  // GL objects go while the context lives
    platform.reset();
  }

  // The world's scene, its largest level built beyond the home board, walked to and framed.
  // Worlds the built-in levels leave empty play the first world's.
  void PlayWorld(int worldID) {
    int orderIndex = 0;
    for (std::size_t i = 0; i < Config::worldsOrder.size(); ++i) {
      if (Config::worldsOrder[i] == worldID) orderIndex = static_cast<int>(i);
    }
    Config::WorldOrderIndex(orderIndex);
    ASSERT_TRUE(engineInstance->LoadScene(worldID));
    Frames(3);
    LevelManager& levels = *LevelManager::instance;
    if (levels.LevelCount(orderIndex) <= 1) levels.WorldsLevels[orderIndex] = levels.WorldsLevels[0];
    int level = 1;
    int cells = 0;
    for (int id = 1; id < levels.LevelCount(orderIndex); ++id) {
      const Cell size = levels.FindLevel(orderIndex, id)->boardTypes.Size();
      if (size.x * size.y > cells) {
        cells = size.x * size.y;
        level = id;
      }
    }
    levels.levelID = level;
    // The home panel goes as Play closes it; a locked world's would not let Play start.
    if (HomePanel::instance) HomePanel::instance->CloseHomePanel(0.0f);
    BoardManager::instance->InitGame(level);
    PlayerManager::instance->moveEndPath();
    for (int i = 0; i < 1200 && !PlayerManager::instance->onStartPoint; ++i) Frames(1);
    CameraManager::instance->SetCameraWithBoardSize(
        BoardManager::instance->boardSize,
        BoardManager::instance->levelHolder->transform().position(), 2.0f, 0.0f);
    Frames(240);
  }
  Frame Draw() { return testsupport::ReadFrame(*renderer, kWidth, kHeight); }
  // The ground between the waiting pieces and the buttons: a band across the middle of the
  // screen's lower part (rows from the top).
  template <class Each>
  static void ForGround(const Frame& pixels, Each&& each) {
    for (int row = kHeight * 68 / 100; row < kHeight * 76 / 100; ++row) {
      for (int x = kWidth * 30 / 100; x < kWidth * 70 / 100; ++x) {
        each(glm::vec3(testsupport::PixelAt(pixels, kWidth, kHeight, x, kHeight - 1 - row)));
      }
    }
  }
  static glm::vec3 GroundMean(const Frame& pixels) {
    glm::vec3 sum(0.0f);
    int n = 0;
    ForGround(pixels, [&](const glm::vec3& c) {
      sum += c;
      ++n;
    });
    return n ? sum / static_cast<float>(n) : sum;
  }
  // Pixels of the ground band as pale as the rain's streaks.
  static int Pale(const Frame& pixels) {
    int n = 0;
    ForGround(pixels, [&](const glm::vec3& c) {
      if (c.x > 0.55f && c.y > 0.6f && c.z > 0.65f) ++n;
    });
    return n;
  }
  std::unique_ptr<engine::Platform> platform;
  engine::RenderSystem* renderer = nullptr;
};

TEST_F(WorldLook, EveryWorldsGroundDiffersFromEveryOtherAndRainShowsOverIt) {
  const char* names[] = {"Water", "Forest", "Lava", "Underworld", "Swamp"};
  std::vector<Frame> frames;
  std::vector<glm::vec3> grounds;
  for (int worldID = 1; worldID <= 5; ++worldID) {
    PlayWorld(worldID);
    frames.push_back(Draw());
    ASSERT_EQ(frames.back().size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
    grounds.push_back(GroundMean(frames.back()));
  }
  for (int a = 0; a < 5; ++a) {
    for (int b = a + 1; b < 5; ++b) {
      EXPECT_GT(glm::length(grounds[a] - grounds[b]), 0.08f) << names[a] << " and " << names[b];
    }
  }

  // The Lava world, dark enough that every pale pixel is rain.
  PlayWorld(3);
  const int dry = Pale(Draw());
  Settings::instance->RainOnOff();
  Frames(2);
  frames.push_back(Draw());
  const int wet = Pale(frames.back());
  Settings::instance->RainOnOff();
  Frames(2);
  EXPECT_EQ(Pale(Draw()), dry);
  EXPECT_LT(dry, 20);
  EXPECT_GT(wet, dry + 150) << "rain pixels over the ground";
  testsupport::SaveSideBySide("worlds.png", frames, kWidth, kHeight);
}

}  // namespace
