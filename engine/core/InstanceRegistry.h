// The managers' static `instance` handles, kept so that tests can empty every one at once: a
// manager left over from an earlier case must not answer for the next one.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class InstanceRegistry {
 public:
  InstanceRegistry() = delete;

  // Remembers `instance` (a static Ref) for ResetAll; once per handle, however often called.
  // ClaimInstance calls it, so every manager that claims its slot is known.
  template <class T>
  static void Track(Ref<T>& instance) {
    Add(&instance, [](void* handle) { static_cast<Ref<T>*>(handle)->reset(); });
  }
  // Empties every tracked handle.
  static void ResetAll();
  static std::size_t trackedCount();

 private:
  static void Add(void* handle, void (*reset)(void*));
};

}  // namespace engine
