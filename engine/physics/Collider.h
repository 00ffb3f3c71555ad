// Base of the box and sphere colliders: a trigger flag, a centre in the object's local space,
// and the world-space shape the physics world tests.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/CollisionShape.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // local units, from the object's origin

  // The rigid body on this object or the nearest one above it; null when there is none. Looked
  // up again only after the hierarchy changed (Engine::hierarchyVersion).
  Rigidbody* attachedRigidbody() const;
  // The shape in world space, following the object's position, rotation and scale.
  virtual CollisionShape WorldShape() const = 0;
  // The collider's own size fields (a box's size, a sphere's radius in x): with the centre and
  // the object's pose they decide WorldShape, so the physics step keeps a shape until one moves.
  virtual glm::vec3 ShapeSize() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  // A copy starts unknown to the physics world; it registers when it is enabled.
  Collider(const Collider& other)
      : Component(other), isTrigger(other.isTrigger), center(other.center) {}

 private:
  friend class PhysicsWorld;
  std::uint64_t serial_ = 0;  // order of first registration; 0 while unregistered
  mutable Rigidbody* body_ = nullptr;       // attachedRigidbody() as of bodyVersion_
  mutable std::uint64_t bodyVersion_ = 0;   // the hierarchy version it was found at; 0: never
};

}  // namespace engine
