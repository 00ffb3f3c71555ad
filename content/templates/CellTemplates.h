// The board's cell templates, one per BoardTypes code.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace content {

// Indexed by BoardTypes code: [0] empty (a boulder on a dimmed cell), [1] standart, [2] start
// (a raised platform with a ring and the energy point), [3] impassable (spikes on a dimmed
// cell), [4] necessary (a gold-ringed cell under a floating gem), [5] end (a raised platform
// with a portal ring and its stair). Each has its board cell component with its faces, a
// trigger collider a piece's base block enters and a kinematic body.
std::vector<engine::Template> CellTemplates();

}  // namespace content
