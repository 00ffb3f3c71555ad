// A collider's shape in world space (an oriented box or a sphere), with the overlap and ray
// tests the physics world runs on it.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"

namespace engine {

struct CollisionShape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 axes[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit axes of a box
  glm::vec3 halfExtents{0.5f};                         // box, world units along each axis
  float radius = 0.5f;                                 // sphere, world units
  glm::vec3 aabbMin{0.0f};  // world-aligned bounds, filled by Finish()
  glm::vec3 aabbMax{0.0f};

  static CollisionShape Box(const glm::vec3& center, const glm::vec3 axes[3],
                            const glm::vec3& halfExtents);
  static CollisionShape Sphere(const glm::vec3& center, float radius);
};

// True when the two shapes share volume; shapes that only touch do not overlap, so a block
// sitting exactly on a cell does not also enter the cells beside it.
bool ShapesOverlap(const CollisionShape& a, const CollisionShape& b);

// Distance along the ray to where it enters the shape, within [0, maxDistance]; a ray that
// starts inside the shape does not hit it. Normal is the surface normal at the hit.
bool RayHitsShape(const Ray& ray, const CollisionShape& shape, float maxDistance, float& distance,
                  glm::vec3& normal);

}  // namespace engine
