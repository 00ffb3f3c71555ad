// The Underworld's scenery: crystal clusters, glowing mushrooms, gravestones and stalagmites.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace content {

std::vector<engine::Template> UnderworldScenery();

}  // namespace content
