// The scenery around each board: which cells it may take (never the board, its margin or the
// way on through the end cell), its rate and the home board's own rate, the order of the random
// draws for a known seed, the world's tint, and the set before going once the camera arrives.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "ground/GroundScene.h"
#include "scene/CameraManager.h"
#include "scene/ThemeManager.h"

namespace {

using groundtest::GroundScene;

class Scenery : public GroundScene {
 protected:
  std::set<std::pair<int, int>> Cells(engine::GameObject* parent) {
    std::set<std::pair<int, int>> out;
    for (const Placed& p : Placements(parent)) out.insert({p.cell.x, p.cell.y});
    return out;
  }
  // The cells of a w x h board's 3w x 3h square that may take scenery with the end at (ex, ey).
  static std::set<std::pair<int, int>> Free(int w, int h, int ex, int ey) {
    std::set<std::pair<int, int>> out;
    for (int i = 0; i < 3 * w; ++i) {
      for (int j = 0; j < 3 * h; ++j) {
        if (i <= w && j <= h) continue;
        if (std::abs(i - ex) <= 1 || std::abs(j - ey) <= 1) continue;
        out.insert({i, j});
      }
    }
    return out;
  }
};

TEST_F(Scenery, EveryFreeCellGetsSceneryAtRateOneAndNoneLandsOnTheBoard) {
  Config::environmentRate = 1.0f;
  BuildWorld();
  // The 3 x 3 board with its end at (2, 1): cells run over 0..8 by 0..8; none inside 0..3 by
  // 0..3, none in the end's columns 1..3 or rows 0..2.
  Play(1);
  std::set<std::pair<int, int>> expected;
  for (int i = 0; i <= 8; ++i) {
    for (int j = 0; j <= 8; ++j) {
      if (i <= 3 && j <= 3) continue;
      if (i >= 1 && i <= 3) continue;
      if (j <= 2) continue;
      expected.insert({i, j});
    }
  }
  EXPECT_EQ(Cells(manager->environmentParent.get()), expected);

  struct Case {
    int level, w, h, ex, ey;
  };
  for (const Case c : {Case{2, 6, 4, 5, 3}, Case{3, 2, 7, 0, 6}, Case{4, 2, 1, 1, 0}}) {
    Play(c.level);
    engine::GameObject* parent = manager->environmentParent.get();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(Cells(parent), Free(c.w, c.h, c.ex, c.ey)) << "level " << c.level;
    // The set stands where the board does, on the ground one below the walking surface, and
    // no object stands over one of the board's cells.
    const glm::vec3 root = board->levelHolder->transform().position();
    EXPECT_EQ(parent->transform().position(), root) << "level " << c.level;
    for (engine::Transform* object : parent->transform().children()) {
      EXPECT_FLOAT_EQ(object->localPosition().y, -1.0f);
      const glm::vec3 at = object->position() - root;
      const bool overBoard = at.x > -0.5f && at.x < static_cast<float>(c.w) - 0.5f &&
                             at.z > -0.5f && at.z < static_cast<float>(c.h) - 0.5f;
      EXPECT_FALSE(overBoard) << "level " << c.level << " at " << at.x << ", " << at.z;
    }
  }
}

TEST_F(Scenery, TheRateDecidesHowMuchAndTheHomeBoardHasItsOwn) {
  struct Case {
    float rate, homeRate;
    bool homeScenery, levelScenery;
  };
  for (const Case c : {Case{1.0f, 0.0f, false, true}, Case{0.0f, 1.0f, true, false},
                       Case{0.0f, 0.0f, false, false}}) {
    engineInstance = std::make_unique<engine::Engine>();
    engine::InstanceRegistry::ResetAll();
    engine::AddEngineSystems(world(), nullptr);
    Config::environmentRate = c.rate;
    Config::homeSceneEnvironmentRate = c.homeRate;
    BuildWorld();
    // The home board: 3 x 3 with its end at (0, 0).
    const std::size_t home = Placements(manager->environmentParent.get()).size();
    EXPECT_EQ(home, c.homeScenery ? Free(3, 3, 0, 0).size() : 0u) << c.rate << " " << c.homeRate;
    EXPECT_FLOAT_EQ(Config::environmentRate, c.rate);  // put back after the home board
    Play(2);
    const std::size_t level = Placements(manager->environmentParent.get()).size();
    EXPECT_EQ(level, c.levelScenery ? Free(6, 4, 5, 3).size() : 0u) << c.rate << " " << c.homeRate;
  }
}

TEST_F(Scenery, AKnownSeedGivesTheSameSceneryDrawingChanceKindAndTurnInThatOrder) {
  Config::environmentRate = 0.3f;
  BuildWorld();
  Play(2);  // 6 x 4, end at (5, 3)
  constexpr std::uint64_t kSeed = 7;
  world().random().Seed(kSeed);
  manager->CreateEnvironment();
  const std::vector<Placed> placed = Placements(manager->environmentParent.get());

  // The same draws by hand: a free cell draws its chance, and only a taken one its kind and
  // its turn; cells of the board, its margin and the end's bands draw nothing.
  engine::RandomSource random(kSeed);
  const char* names[] = {"Red", "Green", "Blue"};
  std::vector<Placed> expected;
  std::vector<float> turns;
  for (int i = 0; i < 18; ++i) {
    for (int j = 0; j < 12; ++j) {
      if ((i <= 6 && j <= 4) || std::abs(i - 5) <= 1 || std::abs(j - 3) <= 1) continue;
      if (!(random.Value() < 0.3f)) continue;
      const int kind = random.Range(0, 3);
      turns.push_back(random.Range(0.0f, 360.0f));
      expected.push_back({{i, j}, names[kind]});
    }
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(placed, expected);
  engine::GameObject* parent = manager->environmentParent.get();
  for (std::size_t k = 0; k < turns.size() && k < parent->transform().children().size(); ++k) {
    const glm::quat want = glm::angleAxis(glm::radians(turns[k]), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat got = parent->transform().children()[k]->localRotation();
    EXPECT_NEAR(std::abs(glm::dot(want, got)), 1.0f, 1e-5f) << "object " << k;
  }
  // A second set from the same seed is the same again.
  world().random().Seed(kSeed);
  manager->CreateEnvironment();
  EXPECT_EQ(Placements(manager->environmentParent.get()), expected);
}

TEST_F(Scenery, WithoutKindsOrABoardOnlyTheEmptyParentIsMade) {
  Config::environmentRate = 1.0f;
  kinds.clear();
  BuildWorld();
  Play(2);
  ASSERT_TRUE(manager->environmentParent);
  EXPECT_EQ(manager->environmentParent->name, "environmentParent");
  EXPECT_TRUE(manager->environmentParent->transform().children().empty());

  // A board of no width places nothing either.
  manager->environmentObjects = {groundtest::Kind("Red", glm::vec4(1.0f))};
  board->boardSize = {0, 4};
  manager->CreateEnvironment();
  EXPECT_TRUE(manager->environmentParent->transform().children().empty());
}

TEST_F(Scenery, TheWorldsTintMultipliesEachPartsOwnColour) {
  Config::environmentRate = 1.0f;
  // A kind with a renderer of its own tints only that one; one without tints all below it.
  engine::Template own{"Own", [](engine::GameObject& g) {
                         g.AddComponent<engine::MeshRenderer>(
                             engine::Primitives::Cube(),
                             engine::Material::Create("Root", {0.5f, 1.0f, 1.0f, 1.0f}));
                         engine::GameObject& part = g.engine().CreateGameObject("Part", &g.transform());
                         part.AddComponent<engine::MeshRenderer>(
                             engine::Primitives::Cube(),
                             engine::Material::Create("Child", {1.0f, 1.0f, 1.0f, 1.0f}));
                       }};
  kinds = {own, groundtest::Kind("Parts", {0.5f, 1.0f, 1.0f, 1.0f})};
  struct Case {
    int orderIndex;  // 1 is Water with its lilac tint, 0 Forest with none
  };
  for (const Case c : {Case{1}, Case{0}}) {
    engineInstance = std::make_unique<engine::Engine>();
    engine::InstanceRegistry::ResetAll();
    engine::AddEngineSystems(world(), nullptr);
    Config::WorldOrderIndex(c.orderIndex);
    const glm::vec4 tint = ThemeManager::GetEnvironmentColor();
    BuildWorld(R"({"w1":[{"i":1,"w":6,"h":4,"s":"0x0","e":"5x3","b0":"1"}],
                   "w2":[{"i":2,"w":6,"h":4,"s":"0x0","e":"5x3","b0":"1"}]})");
    Play(1);
    bool sawOwn = false, sawParts = false;
    for (engine::Transform* object : manager->environmentParent->transform().children()) {
      engine::GameObject& g = object->gameObject();
      auto* part = g.transform().Find("Part")->gameObject().GetComponent<engine::MeshRenderer>();
      if (auto* root = g.GetComponent<engine::MeshRenderer>()) {
        sawOwn = true;
        EXPECT_EQ(root->sharedMaterial()->color, glm::vec4(0.5f, 1.0f, 1.0f, 1.0f) * tint);
        EXPECT_EQ(part->sharedMaterial()->color, glm::vec4(1.0f));
      } else {
        sawParts = true;
        EXPECT_EQ(part->sharedMaterial()->color, glm::vec4(0.5f, 1.0f, 1.0f, 1.0f) * tint);
      }
    }
    EXPECT_TRUE(sawOwn && sawParts) << "order index " << c.orderIndex;
  }
}

TEST_F(Scenery, TheSetBeforeGoesWhenTheCameraArrivesAtTheNewBoard) {
  Config::environmentRate = 1.0f;
  Config::homeSceneEnvironmentRate = 1.0f;
  BuildWorld();
  camera->gameObject().AddComponent<CameraManager>();
  const engine::Ref<engine::GameObject> home = manager->environmentParent;
  ASSERT_TRUE(home);
  ASSERT_FALSE(home->transform().children().empty());

  // The next board brings its own set; the home set waits for the camera.
  levels->levelID = 2;
  board->InitGame(2);
  const engine::Ref<engine::GameObject> next = manager->environmentParent;
  EXPECT_FALSE(next == home);
  EXPECT_TRUE(manager->previousEnvironmentParent == home);
  Frames(1);
  EXPECT_TRUE(home);
  CameraManager::instance->SetCameraWithBoardSize(
      board->boardSize, board->levelHolder->transform().position(), 2.0f, 0.0f);
  Seconds(4.0f);
  EXPECT_FALSE(home);
  EXPECT_TRUE(next);
  EXPECT_FALSE(manager->previousEnvironmentParent);

  // Two boards built before any arrival: the oldest set goes rather than staying for good.
  board->InitGame(3);
  const engine::Ref<engine::GameObject> third = manager->environmentParent;
  board->InitGame(4);
  Frames(1);
  EXPECT_FALSE(next);
  EXPECT_TRUE(third);
  EXPECT_TRUE(manager->previousEnvironmentParent == third);
  manager->DestroyPreviousEnvironment();
  Frames(1);
  EXPECT_FALSE(third);
  EXPECT_TRUE(manager->environmentParent);
}

}  // namespace
