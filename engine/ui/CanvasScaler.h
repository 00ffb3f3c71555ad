// How a canvas scales to the screen: a constant factor, or the factor that fits a reference
// resolution (1080 x 1920 portrait) by matching the screen's width, height or a mix of both,
// optionally another mix on screens wider than the reference.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class CanvasScaler : public Cloneable<CanvasScaler, UiBehaviour> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};  // canvas units
  // 0 matches the width, 1 the height; in between blends the two on a log scale.
  float matchWidthOrHeight = 0.0f;
  // The match on a screen wider than the reference (a tablet, a desktop window); negative keeps
  // matchWidthOrHeight there too. 1 keeps a portrait layout's height and scale and gives the
  // extra width to whatever is anchored to the sides. Screens as wide as the reference or
  // narrower scale the same either way.
  float matchWhenWider = -1.0f;
  float scaleFactor = 1.0f;  // screen pixels per canvas unit in ConstantPixelSize

  // Screen pixels per canvas unit on a screen of this size; always positive.
  float ScaleFor(int screenWidth, int screenHeight) const;
  UiRole uiRole() const override { return UiRole::CanvasScaler; }
};

}  // namespace engine
