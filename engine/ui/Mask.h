// Clips everything below this element to its rectangle, or to the filled part of its image
// (a progress bar's coloured copies show only as far as the bar has filled).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Mask : public Cloneable<Mask, UiBehaviour> {
 public:
  UiRole uiRole() const override { return UiRole::Mask; }
  bool showMaskGraphic = true;  // false hides the element's own graphic
};

}  // namespace engine
