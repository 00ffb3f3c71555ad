// A world scene's ground, scenery and rain: the world's manager (with the shadow setting of
// its kind of world) holding the world's ground tiles and scenery, and the hidden rain.
#pragma once

#include "engine/core/Engine.h"

namespace content {

// Builds them for a world ID (1 Water .. 5 Swamp, 6 the test world) into `e`.
void BuildWorldGround(engine::Engine& e, int worldID);

}  // namespace content
