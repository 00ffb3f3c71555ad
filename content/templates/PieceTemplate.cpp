// Builds the piece root and its holder; the blocks come later, from the level's matrix.
#include "content/templates/PieceTemplate.h"

#include "content/templates/BlockTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "scene/BlockGroup.h"
#include "scene/PieceFeel.h"
#include "scene/TouchTrigger.h"

namespace content {

engine::Template PieceTemplate() {
  // One look for every piece of the scene, so their blocks batch.
  std::vector<engine::Template> blocks = BlockTemplates();
  return {"BlockGroup", [blocks](engine::GameObject& root) {
            auto& group = root.AddComponent<BlockGroup>();
            group.typePrefaps = blocks;
            root.AddComponent<engine::Rigidbody>().isKinematic = true;
            // The root's own volume, switched off when the piece falls away.
            auto& body = root.AddComponent<engine::BoxCollider>();
            body.isTrigger = true;
            body.size = {0.5f, 0.1f, 0.5f};

            engine::GameObject& holder =
                root.engine().CreateGameObject("Holder", &root.transform());
            holder.tag = "HolderCollider";
            // The grab area; the piece sizes it over its blocks once they are made.
            auto& grab = holder.AddComponent<engine::BoxCollider>();
            grab.isTrigger = true;
            grab.size = {1.5f, 0.1f, 1.5f};
            holder.AddComponent<TouchTrigger>();
            group.holder = &holder.transform();
            root.AddComponent<PieceFeel>();
          }};
}

}  // namespace content
