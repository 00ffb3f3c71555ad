// Puts the character together: body, animator, walker and physics on the "Player" root.
#include "content/character/CharacterTemplate.h"

#include "content/character/CharacterAnimator.h"
#include "content/character/CharacterModel.h"
#include "content/customizer/ClothesCatalogue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "scene/PlayerManager.h"

namespace content {

engine::Template CharacterTemplate() {
  return {"Player", [](engine::GameObject& root) {
            root.tag = "Player";
            engine::GameObject& customizer = BuildCharacterModel(root);
            BuildWardrobe(customizer);  // the clothes model, every slot in its default
            auto& animator = root.AddComponent<engine::Animator>(CharacterAnimator());
            // The box spans the body, so a collectible is taken as the character reaches it.
            auto& box = root.AddComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.center = {0.0f, 0.45f, 0.0f};
            box.size = {0.4f, 0.9f, 0.4f};
            auto& body = root.AddComponent<engine::Rigidbody>();
            body.isKinematic = true;
            body.useGravity = false;
            auto& player = root.AddComponent<PlayerManager>();
            player.animator = &animator;
            player.customizer = &customizer;
          }};
}

}  // namespace content
