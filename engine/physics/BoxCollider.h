// A box collider: an oriented box of `size` around `center`, turned and scaled with its object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
 public:
  glm::vec3 size{1.0f};  // local units, full edge lengths

  CollisionShape WorldShape() const override;
  glm::vec3 ShapeSize() const override { return size; }
};

}  // namespace engine
