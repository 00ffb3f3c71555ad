// Collider registration with the physics world and its rigid-body lookup, kept until the
// hierarchy changes.
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  const std::uint64_t now = engine().hierarchyVersion();
  if (bodyVersion_ != now) {
    body_ = gameObject().GetComponentInParent<Rigidbody>();
    bodyVersion_ = now;
  }
  return body_;
}

void Collider::OnEnable() { engine().System<PhysicsWorld>().Register(*this); }

// The pairs this collider was in are dropped without an exit; enabling it again while it still
// overlaps brings a fresh enter.
void Collider::OnDisable() {
  if (auto* world = engine().GetSystem<PhysicsWorld>()) world->Forget(*this);
}

}  // namespace engine
