// World-space sphere of a sphere collider.
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

CollisionShape SphereCollider::WorldShape() const {
  // The object's axes as they stand in the world: under a turned, unevenly scaled parent the
  // per-axis product of scales (lossyScale) pairs the wrong scales together.
  const glm::mat4& m = transform().localToWorldMatrix();
  const float longest = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                  glm::length(glm::vec3(m[2]))});
  return CollisionShape::Sphere(glm::vec3(m * glm::vec4(center, 1.0f)), std::abs(radius) * longest);
}

}  // namespace engine
