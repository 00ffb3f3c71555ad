// The Water world's scenery: branch corals, brain corals, sea stacks, lily pads and buoys.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace content {

std::vector<engine::Template> WaterScenery();

}  // namespace content
