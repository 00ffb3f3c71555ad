// The root of a UI drawn over the screen (a screen-space overlay). Canvases draw in order of
// their sorting order, the highest on top; the same order decides which one a touch hits first.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas : public Cloneable<Canvas, UiBehaviour> {
 public:
  UiRole uiRole() const override { return UiRole::Canvas; }
  int sortingOrder = 0;
  // Screen pixels per canvas unit when the object has no CanvasScaler.
  float baseScaleFactor = 1.0f;

  // From the CanvasScaler on this object when there is one.
  float scaleFactor() const;
  // A canvas under another canvas draws as part of its parent and is no root.
  bool isRootCanvas() const;
  // The whole screen in canvas units, centred on the canvas's origin.
  Rect rect() const;
  // Canvas units to screen pixels: the origin at the screen's centre, scaled.
  glm::mat3 localToScreen() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
