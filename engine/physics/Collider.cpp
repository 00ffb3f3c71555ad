// Collider registration with the physics world and its rigid-body lookup.
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { engine().System<PhysicsWorld>().Register(*this); }

// The pairs this collider was in are dropped without an exit; enabling it again while it still
// overlaps brings a fresh enter.
void Collider::OnDisable() {
  if (auto* world = engine().GetSystem<PhysicsWorld>()) world->Forget(*this);
}

}  // namespace engine
