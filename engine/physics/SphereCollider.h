// A sphere collider of `radius` around `center`; the longest of the object's axes in the world
// scales it.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
 public:
  float radius = 0.5f;  // local units

  CollisionShape WorldShape() const override;
  glm::vec3 ShapeSize() const override { return glm::vec3(radius, 0.0f, 0.0f); }
};

}  // namespace engine
