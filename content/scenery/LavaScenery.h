// The Lava world's scenery: obsidian spikes, small volcanoes, ember vents and basalt boulders.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace content {

std::vector<engine::Template> LavaScenery();

}  // namespace content
