// The animators' turn in the frame.
#include "engine/render/AnimatorSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"

namespace engine {

// Keeps the registered animators and advances them in order of registration during the Tweens
// phase, all by the same time step. Registering twice leaves one entry.
AnimatorSystem& AnimatorSystem::Get() { return Engine::Current().System<AnimatorSystem>(); }

void AnimatorSystem::Register(Animator& a) {
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) {
    animators_.push_back(&a);
  }
}
void AnimatorSystem::Unregister(Animator& a) {
  animators_.erase(std::remove(animators_.begin(), animators_.end(), &a), animators_.end());
}
void AnimatorSystem::OnComponentDestroyed(Component& c) {
  if (auto* a = dynamic_cast<Animator*>(&c)) Unregister(*a);
}

void AnimatorSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  const float dt = engine().time().deltaTime;
  // A clip may enable or disable animators; walk a copy.
  const std::vector<Animator*> list = animators_;
  for (Animator* a : list) {
    // An earlier clip in this loop may have removed or destroyed this animator, so the copied
    // pointer is looked up in the live list before it is dereferenced.
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) continue;
    if (a->isActiveAndEnabled()) a->Advance(dt);
  }
}

}  // namespace engine
