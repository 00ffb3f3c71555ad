// The animator's parameters, transitions and clip sampling.
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimatorSystem.h"

namespace engine {

// Runs a shared controller's state machine for one object. Setters only store parameter values;
// they take effect when Advance next tests the transitions. Advance first makes sure the current
// state exists, then takes at most one transition, adds the time step and samples the clip.
// AnimatorSystem makes that call while the animator is listed, from OnEnable until OnDisable or
// destruction.
Animator::Animator(std::shared_ptr<const AnimatorController> c) : controller(std::move(c)) {}

// The copy continues from the same state, time and parameter values, but registered_ stays false:
// the copy is not in the system's list until its own OnEnable.
Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other), controller(other.controller), speed(other.speed),
      values_(other.values_), state_(other.state_), stateTime_(other.stateTime_) {}

Animator::~Animator() { Unlist(); }

void Animator::OnEnable() {
  engine().System<AnimatorSystem>().Register(*this);
  registered_ = true;
}
void Animator::OnDisable() { Unlist(); }

void Animator::Unlist() {
  // Both OnDisable and the destructor come here, so the second call must do nothing.
  if (!registered_) return;
  if (auto* s = engine().GetSystem<AnimatorSystem>()) s->Unregister(*this);
  registered_ = false;
}

bool Animator::ParameterOk(const std::string& name, AnimatorParameterType type) const {
  const AnimatorParameter* p = controller ? controller->FindParameter(name) : nullptr;
  if (!p || p->type != type) {
    Log::Warning("Animator: parameter '" + name + "' does not exist on " + Component::name());
    return false;
  }
  return true;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (ParameterOk(name, AnimatorParameterType::Bool)) values_[name] = value;
}
// A value that was set wins over the controller's default; a name found in neither place reads as
// false.
bool Animator::GetBool(const std::string& name) const {
  auto it = values_.find(name);
  if (it != values_.end()) return it->second;
  const AnimatorParameter* p = controller ? controller->FindParameter(name) : nullptr;
  return p && p->defaultValue;
}
void Animator::SetTrigger(const std::string& name) {
  if (ParameterOk(name, AnimatorParameterType::Trigger)) values_[name] = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (ParameterOk(name, AnimatorParameterType::Trigger)) values_[name] = false;
}

void Animator::Play(const std::string& stateName) {
  if (!controller || !controller->FindState(stateName)) {
    Log::Warning("Animator: no state '" + stateName + "'");
    return;
  }
  state_ = stateName;
  stateTime_ = 0.0f;
}

// Keeps a state that the controller still has. Otherwise it tries the default state, then the
// first one if the default's name is not found, and restarts the time.
void Animator::EnsureState() {
  if (!controller || controller->states.empty()) return;
  if (controller->FindState(state_)) return;
  state_ = controller->defaultState.empty() ? controller->states.front().name
                                            : controller->defaultState;
  if (!controller->FindState(state_)) state_ = controller->states.front().name;
  stateTime_ = 0.0f;
}

bool Animator::Holds(const AnimatorTransition& t, const AnimatorState& current) const {
  // An any-state transition is barred while its target is already playing, or it would restart
  // that state every frame its conditions hold.
  if (t.from.empty() ? t.to == current.name : t.from != current.name) return false;
  if (t.hasExitTime) {
    const float length = current.clip.length > 0.0f ? current.clip.length : 1.0f;
    // For a 2 s clip, exitTime 0.75 and state speed 2, the threshold is 1.5 s of clip time,
    // reached at a stateTime_ of 0.75. A clip without a length counts as 1 s.
    if (stateTime_ * std::abs(current.speed) < t.exitTime * length) return false;
  }
  for (const AnimatorCondition& c : t.conditions) {
    const bool v = GetBool(c.parameter);
    if ((c.mode == AnimatorCondition::Mode::If) != v) return false;
  }
  return true;
}

// Only triggers are cleared; bools keep their value. A trigger that no taken transition used stays
// set for later frames.
void Animator::Consume(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorParameter* p = controller->FindParameter(c.parameter);
    if (p && p->type == AnimatorParameterType::Trigger) values_[c.parameter] = false;
  }
}

void Animator::Advance(float dt) {
  EnsureState();
  const AnimatorState* current = controller ? controller->FindState(state_) : nullptr;
  if (!current) return;
  // Transitions from any state are looked at first; one transition a frame at most.
  for (int pass = 0; pass < 2; ++pass) {
    bool taken = false;
    for (const AnimatorTransition& t : controller->transitions) {
      if (t.from.empty() != (pass == 0) || !Holds(t, *current)) continue;
      const AnimatorState* next = controller->FindState(t.to);
      // A missing target is skipped before Consume, so it does not use up the triggers.
      if (!next) continue;
      Consume(t);
      state_ = next->name;
      stateTime_ = 0.0f;
      current = next;
      taken = true;
      break;
    }
    if (taken) break;
  }
  // The step counts towards the state just entered, so its first pose is already one step in.
  stateTime_ += dt * speed;
  const AnimationClip& clip = current->clip;
  if (!clip.sample) return;
  float t = stateTime_ * current->speed;
  if (clip.length > 0.0f) {
    t = clip.loop ? std::fmod(t, clip.length) : std::min(t, clip.length);
    // fmod keeps the sign, so a looping clip played backwards needs this: -0.25 in a 1 s clip
    // becomes 0.75.
    if (t < 0.0f) t += clip.length;
  }
  clip.sample(transform(), t);
}

}  // namespace engine
