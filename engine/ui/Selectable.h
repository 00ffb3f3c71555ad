// The base of UI elements a touch presses (buttons, input fields): whether they respond, and
// the tint their target graphic shows while pressed or disabled.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public UiBehaviour {
 public:
  UiRole uiRole() const override { return UiRole::Selectable; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Its own flag, and every alpha group above lets it respond.
  bool IsInteractable() const;

  // The graphic that shows the state; the first graphic on this object when unset.
  Ref<Graphic> targetGraphic;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

  // Held down by a touch that is still over it.
  bool isPressed() const { return pressed_ && pointerInside_; }

  // --- called by the UI system's pointer handling ---
  virtual void OnPointerDown();
  virtual void OnPointerUp();
  // Pressed and released over this element.
  virtual void OnPointerClick() {}
  void SetPointerInside(bool inside);
  // Puts the current state's tint on the target graphic; `groupsInteractable` says whether
  // the alpha groups above let it respond (the UI system's walk knows it already).
  void ApplyTint();
  void ApplyTint(bool groupsInteractable);

  void OnDisable() override;
  void OnCloned(const CloneMap& map) override { targetGraphic = map.Remap(targetGraphic); }

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;
  Graphic* tintTarget() const;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine
