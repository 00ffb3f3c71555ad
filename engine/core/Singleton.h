// The one rule every manager follows: the first instance registers itself, a later duplicate
// destroys its own scene object.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/InstanceRegistry.h"

namespace engine {

// Call at the top of a manager's Awake: `if (!ClaimInstance(instance, this)) return;`.
// Returns false (and destroys self's object) when another live instance holds the slot. The
// slot is tracked by InstanceRegistry, whose ResetAll empties it.
template <class T>
bool ClaimInstance(Ref<T>& instance, T* self) {
  InstanceRegistry::Track(instance);  // so tests can empty it between cases
  if (instance && instance.get() != self) {
    self->engine().Destroy(self->gameObject());
    return false;
  }
  instance = Ref<T>(self);
  return true;
}

}  // namespace engine
