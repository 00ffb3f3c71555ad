// Component accessors and enabling, which runs OnEnable and OnDisable where due.
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Engine& Component::engine() const { return gameObject_->engine(); }
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

// The null test on gameObject_ comes before the call through it, so a component that is not
// attached yet answers false.
bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!gameObject_ || destroyed_) return;
  Engine& e = engine();
  // The cached update list holds enabled components, so it goes stale on both transitions, even
  // under an inactive object.
  e.BehavioursChanged();
  if (enabled) {
    if (!gameObject_->activeInHierarchy()) return;
    if (e.building()) {
      e.buildRoots_.emplace_back(gameObject_);  // enabled when the build ends
    } else {
      e.AwakenComponent(*this);
    }
  } else {
    // Passing false runs OnDisable but does not tell the systems that the owner stopped, so its
    // routines go on.
    e.DisableComponent(*this, false);
  }
}

}  // namespace engine
