// The piece template: the root the piece manager instantiates for every piece and its ghosts.
#pragma once

#include "engine/core/Engine.h"

namespace content {

// A root with the piece component (its two block templates), a kinematic body and a collider,
// and the "Holder" child that parents the blocks and carries the grab area and the receiver of
// the touch sphere.
engine::Template PieceTemplate();

}  // namespace content
