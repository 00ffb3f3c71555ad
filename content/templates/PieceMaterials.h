// The see-through materials of a piece's copies: the ghost that previews a drop and the hint.
#pragma once

#include <memory>

#include "engine/render/Material.h"

namespace content {

// A pale see-through white: where the piece would land.
std::shared_ptr<engine::Material> GhostMaterial();
// A see-through sky blue, told apart from the ghost at a glance: where a hint puts a piece.
std::shared_ptr<engine::Material> HintMaterial();

}  // namespace content
