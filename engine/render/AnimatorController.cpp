// Building and looking up an animator's states and parameters.
#include "engine/render/AnimatorController.h"

namespace engine {

// Fills the controller's lists through calls that return the controller, so they can be chained,
// and finds entries by name. Nothing is checked on adding: a transition may name a state that is
// added later.
AnimatorController& AnimatorController::AddBool(std::string name, bool value) {
  parameters.push_back({std::move(name), AnimatorParameterType::Bool, value});
  return *this;
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
  parameters.push_back({std::move(name), AnimatorParameterType::Trigger, false});
  return *this;
}
AnimatorController& AnimatorController::AddState(std::string name, AnimationClip clip, float speed) {
  states.push_back({std::move(name), std::move(clip), speed});
  return *this;
}
AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
  transitions.push_back(std::move(transition));
  return *this;
}

// The first of several equal names wins. The pointer leads into the vector, so adding another
// state can invalidate it.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  for (const AnimatorState& s : states) {
    if (s.name == name) return &s;
  }
  return nullptr;
}
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
  for (const AnimatorParameter& p : parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

}  // namespace engine
