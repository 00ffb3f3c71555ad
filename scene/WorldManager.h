// The ground and scenery around each board. A small pool of large ground tiles: four of them
// lie in a 2 x 2 block on a 100-unit lattice around the current board, tiles that are still in
// place stay, the rest are parked. Each new board gets a fresh set of scenery on the free cells
// around it, tinted with the world's scenery colour; the set before it goes once the camera has
// arrived at the new board.
//
// Each world scene carries one of the three world managers below, which differ only in the
// shadow setting they apply when they are created.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class WorldManager : public engine::Component {
 public:
  // Orders tile positions so the laid tiles can be kept in a map.
  struct PositionLess {
    bool operator()(const glm::ivec2& a, const glm::ivec2& b) const {
      return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
  };
  using GroundBoard = std::map<glm::ivec2, engine::Ref<engine::GameObject>, PositionLess>;

  static engine::Ref<WorldManager> instance;

  // Where parked tiles wait, inactive.
  static constexpr float kParkedCoordinate = -5000.0f;
  // The lattice the tiles are laid on, and the height of a laid tile's origin.
  static constexpr int kTileLattice = 100;
  static constexpr float kTileHeight = -0.9f;
  // Tiles made with the pool.
  static constexpr int kPoolSize = 8;

  // designer-set
  engine::Template groundPrefap;      // the normal ground tile
  engine::Template groundPrefapLite;  // the lighter tile, used with isLitePrefap when it is set
  std::vector<engine::Template> environmentObjects;  // scenery to choose from, pivoted at base
  bool isLitePrefap = false;

  // code
  engine::Ref<engine::GameObject> groundParent;  // "GroundParent", at the origin
  GroundBoard groundBoard;                       // the laid tiles by their (x, z)
  std::vector<glm::ivec2> posList;               // the tiles the latest CreateGround wants
  std::vector<glm::ivec2> previousPosList;       // the tiles the call before laid
  // The parked tiles; empty until the pool is first built.
  std::optional<std::deque<engine::Ref<engine::GameObject>>> unusedGroundObjects;
  engine::Ref<engine::GameObject> environmentParent;          // the current board's scenery
  engine::Ref<engine::GameObject> previousEnvironmentParent;  // the board before's, to go

  // Registers, builds the pool. The world managers below add their shadow setting.
  void Awake() override;

  // Lays the 2 x 2 block of tiles around `centerPos` (the board root's world position) and,
  // with `createEnvironment`, scatters a new set of scenery around the board.
  virtual void CreateGround(glm::vec3 centerPos, bool createEnvironment);
  // Scenery on the free cells around the current board, at Config::environmentRate per cell.
  virtual void CreateEnvironment();
  // The set of scenery before the current one goes (the camera has reached the new board).
  void DestroyPreviousEnvironment();

  // Destroys every tile there is and parks kPoolSize new ones.
  void CreateGroundObjectPool();
  // A parked tile, made active (the pool grows by one when it is empty).
  engine::GameObject& GetGroundObject();
  // Parks a tile.
  void RemoveGroundObject(engine::GameObject& tile);
  // A new tile under the ground parent, named "GroundPart".
  engine::GameObject& CreateGroundObject();

  // The tile lattice corner a board root lies in: x and z rounded to the nearest whole number
  // (halves to the even one), then cut to a multiple of 10 towards zero.
  static glm::ivec2 LatticeCorner(const glm::vec3& centerPos);

 protected:
  // The creation shared by every world manager; false for a duplicate, which goes.
  bool Create();

 private:
  void EnsureGroundParent();
  void Park(engine::GameObject& tile);
};

// Sea worlds: bright and flat, shadows off.
class WaterWorldManager : public WorldManager {
 public:
  void Awake() override;
};

// Land worlds with shadows on.
class ForestWorldManager : public WorldManager {
 public:
  void Awake() override;
};

// Hot and dark worlds with shadows on.
class DesertWorldManager : public WorldManager {
 public:
  void Awake() override;
};
