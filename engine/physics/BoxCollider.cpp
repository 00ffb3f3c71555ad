// World-space box of a box collider, from the object's local-to-world matrix.
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

CollisionShape BoxCollider::WorldShape() const {
  const glm::mat4& m = transform().localToWorldMatrix();
  const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
  const glm::quat turn = transform().rotation();
  glm::vec3 axes[3];
  glm::vec3 half;
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 column = glm::vec3(m[i]);
    const float length = glm::length(column);
    // An axis scaled to zero still points where the object is turned: the flat box lies
    // across it, not across the world's axis of the same name.
    axes[i] = length > 1e-12f ? column / length : turn * glm::vec3(i == 0, i == 1, i == 2);
    half[i] = std::abs(size[i]) * 0.5f * length;
  }
  // Under a non-uniformly scaled, turned parent the axes are sheared; squaring them up keeps the
  // box tests sound (a box is symmetric, so the axes' signs do not matter).
  glm::vec3 a1 = axes[1] - axes[0] * glm::dot(axes[1], axes[0]);
  if (glm::dot(a1, a1) < 1e-12f) {
    a1 = std::abs(axes[0].y) < 0.9f ? glm::cross(axes[0], glm::vec3(0, 1, 0))
                                     : glm::cross(axes[0], glm::vec3(1, 0, 0));
  }
  axes[1] = glm::normalize(a1);
  axes[2] = glm::cross(axes[0], axes[1]);
  return CollisionShape::Box(c, axes, half);
}

}  // namespace engine
