// The ground tiles: the pool a world manager starts with, where the four tiles of a board go,
// which tiles a new board keeps, parks or takes, and a pool that runs dry.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ground/GroundScene.h"

namespace {

using groundtest::GroundScene;

// The tiles of the ground parent by their state.
struct Tiles {
  std::vector<engine::GameObject*> laid;    // active
  std::vector<engine::GameObject*> parked;  // inactive
  // The laid tile of a name (a tile keeps the name it was laid under).
  engine::GameObject* Named(const std::string& name) const {
    for (engine::GameObject* tile : laid) {
      if (tile->name == name) return tile;
    }
    return nullptr;
  }
};

class GroundTiles : public GroundScene {
 protected:
  Tiles Count() {
    Tiles t;
    for (engine::Transform* child : manager->groundParent->transform().children()) {
      engine::GameObject& tile = child->gameObject();
      if (tile.isMarkedForDestroy()) continue;
      if (tile.activeSelf()) {
        t.laid.push_back(&tile);
      } else {
        t.parked.push_back(&tile);
      }
    }
    return t;
  }
  // Where the tiles the manager has laid lie; each is active and stands where its key says.
  std::set<std::pair<int, int>> LaidPositions() {
    std::set<std::pair<int, int>> out;
    for (const auto& [key, tile] : manager->groundBoard) {
      EXPECT_TRUE(tile && tile->activeSelf()) << key.x << ", " << key.y;
      if (!tile) continue;
      const glm::vec3 p = tile->transform().localPosition();
      EXPECT_EQ(glm::vec3(key.x, WorldManager::kTileHeight, key.y), p) << tile->name;
      out.insert({static_cast<int>(p.x), static_cast<int>(p.z)});
    }
    return out;
  }
};

TEST_F(GroundTiles, AWorldManagerStartsWithEightParkedTilesUnderTheGroundParent) {
  BuildWorld();
  Frames(1);  // destroyed objects go at the end of the frame
  ASSERT_TRUE(manager->groundParent);
  EXPECT_EQ(manager->groundParent->name, "GroundParent");
  EXPECT_EQ(manager->groundParent->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(WorldManager::instance.get(), manager);
  // The home board took four of them.
  const Tiles tiles = Count();
  EXPECT_EQ(tiles.laid.size(), 4u);
  ASSERT_EQ(tiles.parked.size(), 4u);
  EXPECT_EQ(manager->unusedGroundObjects->size(), 4u);
  for (engine::GameObject* tile : tiles.parked) {
    EXPECT_EQ(tile->name, "GroundPart");
    EXPECT_EQ(tile->transform().position(), glm::vec3(-5000.0f));
    EXPECT_NE(tile->transform().Find("Normal"), nullptr);  // the normal template
  }

  // A second world manager in the scene goes and leaves the first one's ground alone.
  engine::GameObject& twin = world().Instantiate(engine::Template{
      "WorldManager", [](engine::GameObject& g) { g.AddComponent<WorldManager>(); }});
  EXPECT_TRUE(twin.isMarkedForDestroy());
  EXPECT_EQ(WorldManager::instance.get(), manager);
}

TEST_F(GroundTiles, TheLiteTileIsUsedOnlyWhenAskedForAndSet) {
  BuildWorld();
  const engine::Template lite = manager->groundPrefapLite;
  struct Case {
    bool lite;
    bool liteSet;
    const char* mark;
  };
  for (const Case c : {Case{false, true, "Normal"}, Case{true, true, "Lite"},
                       Case{true, false, "Normal"}}) {
    manager->isLitePrefap = c.lite;
    manager->groundPrefapLite = c.liteSet ? lite : engine::Template{};
    manager->CreateGroundObjectPool();
    ASSERT_EQ(manager->unusedGroundObjects->size(), 8u);
    for (const auto& tile : *manager->unusedGroundObjects) {
      EXPECT_NE(tile->transform().Find(c.mark), nullptr)
          << "lite " << c.lite << ", lite template set " << c.liteSet;
    }
  }
}

TEST_F(GroundTiles, FourTilesLieOnTheHundredLatticeAroundTheBoardRoot) {
  BuildWorld();
  struct Case {
    glm::vec3 root;
    glm::ivec2 corner;
  };
  const Case cases[] = {
      {{37.4f, 0.0f, -12.6f}, {30, -10}},  // 37 and -13, cut towards zero
      {{2.5f, 0.0f, -12.5f}, {0, -10}},    // halves to the even number: 2 and -12
      {{15.5f, 0.0f, 9.5f}, {10, 10}},     // 16 and 10
      {{-15.5f, 0.0f, -0.4f}, {-10, 0}},   // -16 and 0
      {{-9.4f, 3.0f, 109.9f}, {0, 110}},   // -9 cuts to 0; the height plays no part
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorldManager::LatticeCorner(c.root), c.corner) << c.root.x << ", " << c.root.z;
    manager->CreateGround(c.root, false);
    const int X = c.corner.x, Z = c.corner.y;
    EXPECT_EQ(LaidPositions(), (std::set<std::pair<int, int>>{
                                   {X - 100, Z - 100}, {X - 100, Z}, {X, Z - 100}, {X, Z}}))
        << c.root.x << ", " << c.root.z;
  }
  // The first case's tiles by name: Part_<d>_<e> for the lattice steps d and e.
  manager->CreateGround({37.4f, 0.0f, -12.6f}, false);
  const Tiles tiles = Count();
  const std::map<std::string, glm::vec2> named = {{"Part_-1_-1", {-70, -110}},
                                                  {"Part_-1_0", {-70, -10}},
                                                  {"Part_0_-1", {30, -110}},
                                                  {"Part_0_0", {30, -10}}};
  for (const auto& [name, at] : named) {
    ASSERT_NE(tiles.Named(name), nullptr) << name;
    const glm::vec3 p = tiles.Named(name)->transform().position();
    EXPECT_EQ(glm::vec2(p.x, p.z), at) << name;
  }
}

TEST_F(GroundTiles, ANewBoardKeepsTheTilesItSharesAndMovesTheOthersThroughThePool) {
  BuildWorld();
  manager->CreateGround({37.4f, 0.0f, -12.6f}, false);
  const Tiles before = Count();

  // The same lattice corner: nothing is laid or parked.
  manager->CreateGround({31.0f, 0.0f, -19.0f}, false);
  const Tiles same = Count();
  EXPECT_EQ(same.laid, before.laid);
  EXPECT_EQ(same.parked, before.parked);

  // 100 further in x: the two tiles at x = 30 stay as they are, the two at -70 are parked and
  // two tiles come out of the pool for x = 130.
  manager->CreateGround({137.4f, 0.0f, -12.6f}, false);
  const Tiles moved = Count();
  EXPECT_EQ(LaidPositions(),
            (std::set<std::pair<int, int>>{{30, -110}, {30, -10}, {130, -110}, {130, -10}}));
  std::set<engine::GameObject*> kept;
  for (engine::GameObject* tile : moved.laid) {
    if (tile->transform().position().x == 30.0f) kept.insert(tile);
  }
  EXPECT_EQ(kept, (std::set<engine::GameObject*>{before.Named("Part_0_-1"),
                                                 before.Named("Part_0_0")}));
  EXPECT_EQ(moved.parked.size(), before.parked.size());
  for (const char* gone : {"Part_-1_-1", "Part_-1_0"}) {
    engine::GameObject* tile = before.Named(gone);
    EXPECT_FALSE(tile->activeSelf()) << gone;
    EXPECT_EQ(tile->transform().position(), glm::vec3(-5000.0f)) << gone;
  }
  EXPECT_EQ(manager->groundBoard.size(), 4u);
  EXPECT_EQ(manager->previousPosList, manager->posList);
}

TEST_F(GroundTiles, AnEmptyPoolGrowsByOneTilePerTileAskedFor) {
  BuildWorld();
  // The home board holds four; take the other four out by hand.
  std::vector<engine::GameObject*> taken;
  for (int i = 0; i < 4; ++i) taken.push_back(&manager->GetGroundObject());
  ASSERT_TRUE(manager->unusedGroundObjects->empty());
  for (engine::GameObject* tile : taken) EXPECT_TRUE(tile->activeSelf());
  manager->CreateGround({1000.0f, 0.0f, 1000.0f}, false);
  Frames(1);
  // Four new tiles were made for the new corner, and the home board's four are parked.
  EXPECT_EQ(manager->groundParent->transform().children().size(), 12u);
  EXPECT_EQ(manager->unusedGroundObjects->size(), 4u);
  EXPECT_EQ(LaidPositions().size(), 4u);

  // Rebuilding the pool destroys the parked tiles and the laid ones, and parks eight new
  // ones; tiles taken by hand are the taker's.
  manager->CreateGroundObjectPool();
  Frames(1);
  EXPECT_EQ(manager->groundParent->transform().children().size(), 12u);
  EXPECT_TRUE(manager->groundBoard.empty());
  EXPECT_TRUE(manager->previousPosList.empty());
  EXPECT_EQ(manager->unusedGroundObjects->size(), 8u);
  for (engine::GameObject* tile : taken) EXPECT_TRUE(tile->activeSelf());
}

TEST_F(GroundTiles, ABoardRootOffTheGroundLaysTheGroundAtTheOriginWithALogLine) {
  BuildWorld();
  manager->CreateGround({std::numeric_limits<float>::quiet_NaN(), 0.0f, 1e20f}, false);
  EXPECT_EQ(LaidPositions(),
            (std::set<std::pair<int, int>>{{-100, -100}, {-100, 0}, {0, -100}, {0, 0}}));
  EXPECT_TRUE(Logged("off the ground"));
}

}  // namespace
