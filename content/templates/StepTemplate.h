// The stair step an end object raises in front of the walking character.
#pragma once

#include <memory>

#include "content/templates/BoardLook.h"
#include "engine/core/Engine.h"

namespace content {

// A thin step (0.9 x 0.25 x 0.9, its top at its origin) with its faces, its line drawer (the
// top half-line is the stair's long line), a collider and a kinematic body.
engine::Template StepTemplate();
// The same with the materials of an existing look, so a stair batches with its board.
engine::Template StepTemplate(std::shared_ptr<const BoardLook> look);

}  // namespace content
