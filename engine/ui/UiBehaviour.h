// The base of the UI's components. Each says what part it plays, so the UI system's walk
// over a canvas sorts an object's components with one cast each.
#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class UiRole { RectTransform, Canvas, CanvasGroup, Graphic, Selectable, ScrollRect, Layout, Mask, Other };

class UiBehaviour : public Component {
 public:
  virtual UiRole uiRole() const { return UiRole::Other; }

 protected:
  UiBehaviour() = default;
  UiBehaviour(const UiBehaviour&) = default;
};

}  // namespace engine
