// The Swamp's scenery: dead trees, cattails, fallen logs and low banks of mist.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace content {

std::vector<engine::Template> SwampScenery();

}  // namespace content
