// The state machine an Animator runs: states that each play a procedural clip, parameters
// (bools and triggers) and the transitions between states that those parameters switch.
// Shared by every animator that uses it; it holds no per-object state.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Transform;

// A pose as a function of time: it sets the transforms below `root` for `time` s into the clip.
struct AnimationClip {
  std::string name;
  float length = 1.0f;  // s
  bool loop = true;     // time wraps at the length; otherwise it holds at the end
  std::function<void(Transform& root, float time)> sample;
};

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultValue = false;
};

struct AnimatorCondition {
  enum class Mode { If, IfNot };  // a bool is true / false; a trigger is set (If only)
  std::string parameter;
  Mode mode = Mode::If;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state other than `to`
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold; triggers used are consumed
  bool hasExitTime = false;  // also wait until the state has played `exitTime` of its clip
  float exitTime = 1.0f;     // share of the clip's length
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1.0f;
};

class AnimatorController {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state

  AnimatorController& AddBool(std::string name, bool value = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddState(std::string name, AnimationClip clip, float speed = 1.0f);
  AnimatorController& AddTransition(AnimatorTransition transition);

  const AnimatorState* FindState(const std::string& name) const;
  const AnimatorParameter* FindParameter(const std::string& name) const;
};

}  // namespace engine
