// The confetti that celebrates a solved board; survives scene changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

class ConfettiManager : public engine::Component {
 public:
  static engine::Ref<ConfettiManager> instance;
  engine::Ref<engine::GameObject> Confetti;  // designer-set effect object

  void Awake() override;
  void ActivateConfetti(bool isActive);

 private:
  engine::Routine stopConfetti(float duration);
};
