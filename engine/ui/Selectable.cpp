// Pressed, normal and disabled states of buttons and fields.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // Dropping the press here means that switching back on while the finger is still down doesn't
  // bring the pressed tint back.
  if (!on) pressed_ = false;
  ApplyTint();
}

// Walks from this element's own object up to the root; one enabled group that forbids interaction
// is enough to refuse, and disabled groups are skipped.
bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& owned : t->gameObject().components()) {
      const UiBehaviour* ui = owned->AsUiBehaviour();
      if (!ui || ui->uiRole() != UiRole::CanvasGroup) continue;
      const auto* g = static_cast<const CanvasGroup*>(ui);
      if (g->enabled() && !g->interactable) return false;
    }
  }
  return true;
}

void Selectable::OnPointerDown() {
  pressed_ = IsInteractable();
  pointerInside_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp() {
  pressed_ = false;
  ApplyTint();
}

void Selectable::SetPointerInside(bool inside) {
  // Leaves pressed_ alone, so a finger that slides off and back on shows the pressed tint again.
  pointerInside_ = inside;
  ApplyTint();
}

Graphic* Selectable::tintTarget() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return FindUi<Graphic>(gameObject(), UiRole::Graphic);
}

void Selectable::ApplyTint() { ApplyTint(IsInteractable()); }

void Selectable::ApplyTint(bool groupsInteractable) {
  Graphic* g = tintTarget();
  if (!g) return;
  // Disabled wins over pressed. The own flag is tested again because the caller's argument may
  // cover only the groups.
  if (!interactable_ || !groupsInteractable) g->SetStateTint(disabledColor);
  else if (isPressed()) g->SetStateTint(pressedColor);
  else g->SetStateTint(normalColor);
}

void Selectable::OnDisable() {
  pressed_ = false;
  pointerInside_ = false;
  ApplyTint();
}

}  // namespace engine
