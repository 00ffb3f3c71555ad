// The ground tiles of each world: a 100 x 100 square from its origin along +x and +z, its top
// 0.05 below the origin (so a tile laid at -0.9 has its ground at -0.95, just over the feet of
// the scenery at -1 and clear above the pieces waiting a unit under their slots to rise),
// with the world's own marks on it: shallows and foam on the sea, grass on the forest floor,
// glowing cracks in the basalt, violet fissures underground, pools in the swamp.
#pragma once

#include "engine/core/Engine.h"

namespace content {

struct GroundTiles {
  static constexpr float kSize = 100.0f;   // a tile's side, the lattice it is laid on
  static constexpr float kTopY = -0.05f;   // the ground's height under the tile's origin

  // A world ID's tile (1 Water .. 5 Swamp, 6 the test world; others read as Water).
  static engine::Template Tile(int worldID);
  // The same ground without its marks.
  static engine::Template LiteTile(int worldID);
};

}  // namespace content
