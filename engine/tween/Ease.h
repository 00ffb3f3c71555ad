// The easing curves a tween can follow, and their values.
#pragma once

#include <cstdint>

namespace engine {

// Every standard curve in its In, Out and InOut form. OutQuad is what a tween uses unless told.
enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Progress along the curve for time fraction t in [0, 1]: 0 at t = 0 and 1 at t = 1. Back and
// Elastic overshoot on the way. t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

// "InOutCubic" and the like; "Unknown" for a value outside the enumeration.
const char* EaseName(Ease ease);

}  // namespace engine
