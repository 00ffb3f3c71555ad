// Builds the stair step: its body and top painted by the world theme, its circuit and its body.
#include "content/templates/StepTemplate.h"

#include <utility>

#include "content/templates/CircuitParts.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "scene/EndStep.h"
#include "scene/LineDrawer.h"

namespace content {

// Packs a stair step into a template whose builder fills the root it is given: the EndStep first,
// then the painted faces it points to, the circuit and the physics. The form without arguments
// makes a new look and hands it to the other, whose builder shares ownership of it, so the look
// lives as long as the template.
engine::Template StepTemplate() { return StepTemplate(BoardLook::Create()); }

engine::Template StepTemplate(std::shared_ptr<const BoardLook> look) {
  return {"EndStep", [look = std::move(look)](engine::GameObject& root) {
            auto& step = root.AddComponent<EndStep>();
            const BoardLook::Faces faces =
                BoardLook::BlockFaces(root, look->stepBottom, look->stepTop);
            step.bottomObject = faces.bottom;
            step.topObject = faces.top;
            CircuitParts::Build(root, root.AddComponent<LineDrawer>(), *look,
                                BoardLook::kBlockTopSize, false);
            auto& box = root.AddComponent<engine::BoxCollider>();
            box.size = {BoardLook::kBlockSize, 0.25f, BoardLook::kBlockSize};
            // Half the height below the origin: the box spans y from -0.25 to 0, level with the
            // step's top.
            box.center = {0.0f, -0.125f, 0.0f};
            root.AddComponent<engine::Rigidbody>().isKinematic = true;
          }};
}

}  // namespace content
