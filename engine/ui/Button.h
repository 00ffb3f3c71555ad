// A button: a touch that goes down and comes up over it clicks it, while it is interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Cloneable<Button, Selectable> {
 public:
  UiEvent<> onClick;

  // Clicks it from code (the headless driver presses buttons by path); false when it is not
  // active or not interactable.
  bool Press();
  void OnPointerClick() override { Press(); }
};

}  // namespace engine
