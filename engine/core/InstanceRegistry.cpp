// The list of tracked instance handles: a few managers, searched linearly on each claim.
#include "engine/core/InstanceRegistry.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

using Entry = std::pair<void*, void (*)(void*)>;

std::vector<Entry>& Tracked() {
  static std::vector<Entry> handles;
  return handles;
}

}  // namespace

void InstanceRegistry::Add(void* handle, void (*reset)(void*)) {
  auto& list = Tracked();
  const bool known =
      std::any_of(list.begin(), list.end(), [handle](const Entry& e) { return e.first == handle; });
  if (!known) list.emplace_back(handle, reset);
}

void InstanceRegistry::ResetAll() {
  for (const Entry& e : Tracked()) e.second(e.first);
}

std::size_t InstanceRegistry::trackedCount() { return Tracked().size(); }

}  // namespace engine
