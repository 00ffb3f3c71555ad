// World-space sphere of a sphere collider.
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

CollisionShape SphereCollider::WorldShape() const {
  const Transform& t = transform();
  const glm::vec3 s = glm::abs(t.lossyScale());
  return CollisionShape::Sphere(t.TransformPoint(center),
                                std::abs(radius) * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
