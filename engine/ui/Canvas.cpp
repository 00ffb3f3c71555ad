// Canvas scale, rectangle and registration with the UI system.
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// rect() divides by this factor, so a zero or negative base value falls back to 1.
float Canvas::scaleFactor() const {
  if (const auto* scaler = FindUi<const CanvasScaler>(gameObject(), UiRole::CanvasScaler)) {
    return scaler->ScaleFor(Screen::width(), Screen::height());
  }
  return baseScaleFactor > 0.0f ? baseScaleFactor : 1.0f;
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so the canvas never finds itself; one canvas at any height above is
  // enough.
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (FindUi<Canvas>(t->gameObject(), UiRole::Canvas)) return false;
  }
  return true;
}

Rect Canvas::rect() const {
  float s = scaleFactor();
  float w = static_cast<float>(Screen::width()) / s;
  float h = static_cast<float>(Screen::height()) / s;
  // A 1080 x 1920 screen at scale 2 gives {-270, -480, 540, 960}.
  return {-w * 0.5f, -h * 0.5f, w, h};
}

glm::mat3 Canvas::localToScreen() const {
  float s = scaleFactor();
  glm::mat3 m(1.0f);
  m[0][0] = s;
  m[1][1] = s;
  // The third column is the translation: the rect's left edge, -w / 2, lands on pixel 0.
  m[2] = glm::vec3(static_cast<float>(Screen::width()) * 0.5f,
                   static_cast<float>(Screen::height()) * 0.5f, 1.0f);
  return m;
}

void Canvas::OnEnable() { engine().System<UiSystem>().RegisterCanvas(*this); }
void Canvas::OnDisable() {
  // Unlike enabling, this copes with there being no UI system.
  if (UiSystem* ui = engine().GetSystem<UiSystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace engine
