// Clips everything below this element to its rectangle, or to the filled part of its image
// (a progress bar's coloured copies show only as far as the bar has filled).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Mask : public Cloneable<Mask> {
 public:
  bool showMaskGraphic = true;  // false hides the element's own graphic
};

}  // namespace engine
