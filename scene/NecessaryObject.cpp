// The collectible on a necessary cell: floats and spins until the character touches it, then
// pays one gold, bursts and disappears. It pays once even where the route passes it twice.
#include "scene/NecessaryObject.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "scene/SoundManager.h"

namespace {
constexpr float kFloatHeight = 0.3f;  // local height at the top of the float
constexpr float kLoopTime = 2.0f;     // s of one float up (or down) and of one quarter turn
}  // namespace

void NecessaryObject::Start() { playAnimation(); }

void NecessaryObject::playAnimation() {
  engine::TweenLocalMoveY(transform(), kFloatHeight, kLoopTime)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine);
  engine::TweenLocalRotate(transform(), {0.0f, 90.0f, 0.0f}, kLoopTime,
                           engine::RotateMode::FastBeyond360)
      .SetRelative()
      .SetLoops(-1, engine::LoopType::Incremental);
}

void NecessaryObject::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) Take();
}

void NecessaryObject::Take() {
  if (taken) return;
  taken = true;
  if (payGold) payGold(1);
  if (particle.build) {
    engine::Transform* parent = innerObject ? innerObject->transform().parent() : &transform();
    engine().Instantiate(particle, parent);
  }
  if (SoundManager::instance) {
    SoundManager::instance->PlaySound("neccessaryGet");
    SoundManager::instance->PlaySound("blockDrag");
  }
  if (innerObject) innerObject->SetActive(false);
}
