// The two kinds of cell a piece is made of, indexed by BlockTypes code.
#pragma once

#include <memory>
#include <vector>

#include "content/templates/BoardLook.h"
#include "engine/core/Engine.h"

namespace content {

// [0] a hole: a block with its collider and nothing drawn; [1] a solid block: body, lighter
// top, collider and the circuit with bridges to its +y and +x neighbours.
std::vector<engine::Template> BlockTemplates();
std::vector<engine::Template> BlockTemplates(std::shared_ptr<const BoardLook> look);

}  // namespace content
