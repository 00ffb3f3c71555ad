// Static physics queries and settings on the current engine's physics world, in the shape the
// game code calls them.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
 public:
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

  // Every collider the ray enters within `maxDistance`, nearest first. Disabled colliders and
  // those on inactive objects are skipped, and so is a collider the ray starts inside.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY,
                                            std::uint32_t layerMask = kAllLayers);
  // The nearest hit; false (and `hit` untouched) when there is none.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
                      std::uint32_t layerMask = kAllLayers);

  // The collision matrix: colliders on ignored layer pairs never trigger each other.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);
};

}  // namespace engine
