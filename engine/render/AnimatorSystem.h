// Advances every enabled Animator once a frame, after the routines and tweens and before
// LateUpdate, so LateUpdate sees the frame's pose.
#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
 public:
  // The current engine's, made on first use.
  static AnimatorSystem& Get();

  void Register(Animator& animator);
  void Unregister(Animator& animator);
  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component& component) override;

 private:
  std::vector<Animator*> animators_;  // not owned: each unregisters when disabled or freed
};

}  // namespace engine
