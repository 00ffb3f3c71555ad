// An alpha group: its alpha multiplies everything below it, and it can make the elements below
// it untouchable (blocksRaycasts) or unresponsive (interactable).
#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class CanvasGroup : public Cloneable<CanvasGroup, UiBehaviour> {
 public:
  UiRole uiRole() const override { return UiRole::CanvasGroup; }
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

  // False: buttons and fields below ignore presses, though they still stop touches.
  bool interactable = true;
  // False: touches pass through everything below to whatever lies underneath.
  bool blocksRaycasts = true;

 private:
  float alpha_ = 1.0f;  // 0 to 1
};

}  // namespace engine
