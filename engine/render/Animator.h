// Plays an AnimatorController on its object: keeps the parameter values, switches states when
// a transition's conditions hold and poses the object by the current state's clip. Animators
// advance after Update and before LateUpdate, on scaled time.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class Animator : public Cloneable<Animator> {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> c);
  Animator(const Animator& other);
  ~Animator() override;

  std::shared_ptr<const AnimatorController> controller;
  float speed = 1.0f;

  // Unknown names or a parameter of the other kind get a warning and change nothing.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  const std::string& currentState() const { return state_; }
  bool IsInState(const std::string& name) const { return state_ == name; }
  float stateTime() const { return stateTime_; }  // s in the current state
  // Jumps to a state at once, its clip from the start.
  void Play(const std::string& stateName);

  // Takes transitions and poses the object for `dt` more seconds; the frame loop calls it.
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Holds(const AnimatorTransition& t, const AnimatorState& current) const;
  void Consume(const AnimatorTransition& t);
  void EnsureState();
  bool ParameterOk(const std::string& name, AnimatorParameterType type) const;
  void Unlist();  // leaves the animator system's list

  std::unordered_map<std::string, bool> values_;  // bools and set triggers
  std::string state_;
  float stateTime_ = 0.0f;
  bool registered_ = false;
};

}  // namespace engine
