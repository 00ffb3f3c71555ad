// The base of UI elements a touch presses (buttons, input fields): whether they respond, the
// tint their target graphic shows while pressed or disabled, and the drags a finger makes
// over them.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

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

  // A finger that came down on this element and moved past the UI's drag threshold begins a
  // drag (it hears onBeginDrag, then onDrag in the same frame), hears onDrag on every move,
  // and onEndDrag when it lifts or is cancelled. Only an element with a listener on one of
  // them takes drags (UiTouchInput routes them); a scroll view between the touched graphic
  // and the element keeps the drag for itself.
  UiEvent<const PointerEventData&> onBeginDrag;
  UiEvent<const PointerEventData&> onDrag;
  UiEvent<const PointerEventData&> onEndDrag;
  bool hearsDrags() const {
    return onBeginDrag.listenerCount() + onDrag.listenerCount() + onEndDrag.listenerCount() > 0;
  }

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
