// The base of the UI's components. Each says what part it plays, so the UI system's walk
// over a canvas sorts an object's components with one cast each.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

enum class UiRole {
  RectTransform, Canvas, CanvasScaler, CanvasGroup, Graphic, Selectable, ScrollRect, Layout, Mask,
  Other
};

class UiBehaviour : public Component {
 public:
  virtual UiRole uiRole() const { return UiRole::Other; }
  UiBehaviour* AsUiBehaviour() override { return this; }
  const UiBehaviour* AsUiBehaviour() const override { return this; }

 protected:
  UiBehaviour() = default;
  UiBehaviour(const UiBehaviour&) = default;
};

// The first live component of `object` playing `role`, as T (the class that plays it), found
// without a cast by name: the UI's walks ask for these on every element every frame.
template <class T>
T* FindUi(const GameObject& object, UiRole role) {
  for (const auto& owned : object.components()) {
    if (owned->destroyed()) continue;
    if (UiBehaviour* ui = owned->AsUiBehaviour(); ui && ui->uiRole() == role) {
      return static_cast<T*>(ui);
    }
  }
  return nullptr;
}

}  // namespace engine
