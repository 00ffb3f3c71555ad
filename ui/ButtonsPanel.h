// The in-game buttons. Until they are built, the board's calls only keep their places.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ButtonsPanel : public engine::Component {
 public:
  static engine::Ref<ButtonsPanel> instance;
  void Awake() override;
  void ShowButtonsPanel(float duration, float delay);
  void HideButtonsPanel(float duration, float delay);
  void RemindHintAfter();
};
