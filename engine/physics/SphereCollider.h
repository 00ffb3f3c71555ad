// A sphere collider of `radius` around `center`; the object's largest scale axis scales it.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
 public:
  float radius = 0.5f;  // local units

  CollisionShape WorldShape() const override;
};

}  // namespace engine
