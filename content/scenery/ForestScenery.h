// The Forest world's scenery: cone pines, bushes, mushrooms, stumps and mossy rocks.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace content {

std::vector<engine::Template> ForestScenery();

}  // namespace content
