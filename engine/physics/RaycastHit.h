// One hit of a ray cast: the collider, the world point, the surface normal and the distance.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;  // not owned; valid for the frame the cast ran in
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;  // world units from the ray's origin
};

}  // namespace engine
