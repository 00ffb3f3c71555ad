// The confetti over a solved board: shown for five seconds per activation.
#include "scene/ConfettiManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"

engine::Ref<ConfettiManager> ConfettiManager::instance;

namespace {
constexpr float kShowTime = 5.0f;  // s the confetti shows
}  // namespace

void ConfettiManager::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
  if (Confetti) Confetti->SetActive(false);
}

void ConfettiManager::ActivateConfetti(bool isActive) {
  if (!Confetti) return;
  Confetti->SetActive(isActive);
  if (isActive) StartCoroutine(stopConfetti(kShowTime));
}

engine::Routine ConfettiManager::stopConfetti(float duration) {
  co_await engine::WaitForSeconds(duration);
  if (Confetti) Confetti->SetActive(false);
}
