// Which world manager, tiles and scenery each world scene carries.
#include "content/scenery/WorldGround.h"

#include "content/scenery/ForestScenery.h"
#include "content/scenery/GroundTiles.h"
#include "content/scenery/LavaScenery.h"
#include "content/scenery/RainTemplate.h"
#include "content/scenery/SwampScenery.h"
#include "content/scenery/UnderworldScenery.h"
#include "content/scenery/WaterScenery.h"
#include "scene/WorldManager.h"

namespace content {
namespace {

// The sea is bright and flat without shadows; every other world has them.
WorldManager& AddManager(engine::GameObject& object, int worldID) {
  switch (worldID) {
    case 1:
      return object.AddComponent<WaterWorldManager>();
    case 3:
    case 4:
      return object.AddComponent<DesertWorldManager>();
    default:
      return object.AddComponent<ForestWorldManager>();
  }
}

std::vector<engine::Template> SceneryOf(int worldID) {
  switch (worldID) {
    case 2:
    case 6:  // the test world borrows the forest's
      return ForestScenery();
    case 3:
      return LavaScenery();
    case 4:
      return UnderworldScenery();
    case 5:
      return SwampScenery();
    default:
      return WaterScenery();
  }
}

}  // namespace

void BuildWorldGround(engine::Engine& e, int worldID) {
  // The templates are in place before the manager wakes and builds its pool of tiles.
  e.Instantiate(engine::Template{
      "WorldManager", [worldID](engine::GameObject& g) {
        WorldManager& manager = AddManager(g, worldID);
        manager.groundPrefap = GroundTiles::Tile(worldID);
        manager.groundPrefapLite = GroundTiles::LiteTile(worldID);
        manager.environmentObjects = SceneryOf(worldID);
      }});
  RainTemplate::Build(e);
}

}  // namespace content
