// Static physics facade over PhysicsWorld.
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Forwards each static call to the physics world of the current engine, looked up afresh every
// time. No state is kept here, so gravity and ignored layer pairs belong to that world.
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance,
                                            std::uint32_t layerMask) {
  return PhysicsWorld::Get().RaycastAll(ray, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
  auto hits = PhysicsWorld::Get().RaycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return false;
  // The list comes sorted by distance, and equal distances keep registration order. The world has
  // tested every collider by now, so this costs as much as RaycastAll.
  hit = hits.front();
  return true;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b);
}

glm::vec3 Physics::gravity() { return PhysicsWorld::Get().gravity; }
void Physics::SetGravity(const glm::vec3& g) { PhysicsWorld::Get().gravity = g; }

}  // namespace engine
