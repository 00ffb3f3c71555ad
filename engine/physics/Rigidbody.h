// A rigid body: marks its object's colliders (and those below it) as a moving body for trigger
// contacts, and, when not kinematic, lets the object fall under gravity. There is no collision
// response: a falling body passes through everything, which is all the game asks of it (cells
// and pieces drop away and are destroyed).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody : public Cloneable<Rigidbody> {
 public:
  bool isKinematic = false;  // kinematic bodies move only when the game moves them
  bool useGravity = true;
  glm::vec3 velocity{0.0f};  // world units per s; integrated for non-kinematic bodies

  void Awake() override;
};

}  // namespace engine
