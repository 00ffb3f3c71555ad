// Rigid-body registration with the physics world.
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::Awake() { PhysicsWorld::Get().Register(*this); }

}  // namespace engine
