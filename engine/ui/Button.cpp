// Button clicks.
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine
