// Rigid-body registration with the physics world.
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::Awake() { engine().System<PhysicsWorld>().Register(*this); }

}  // namespace engine
