// Canvas scale factors from the screen size.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
  float s = scaleFactor;
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0.0f &&
      referenceResolution.y > 0.0f && screenWidth > 0 && screenHeight > 0) {
    // Blending in log space keeps a 2x wider and 2x shorter screen at the same scale when
    // matching halfway.
    float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    // Wider than the reference: the width grew more than the height (logW > logH).
    const bool wider = logW > logH && matchWhenWider >= 0.0f;
    float match = std::clamp(wider ? matchWhenWider : matchWidthOrHeight, 0.0f, 1.0f);
    s = std::exp2(logW + (logH - logW) * match);
  }
  return s > 0.0f && std::isfinite(s) ? s : 1.0f;
}

}  // namespace engine
