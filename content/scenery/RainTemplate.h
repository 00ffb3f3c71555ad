// The rain a world scene can show: a root object "Rain" (tagged Settings::kRainTag, so the
// scene's settings find it), built hidden, with layers of streaks that a RainFall moves.
#pragma once

#include "engine/core/Engine.h"

namespace content {

struct RainTemplate {
  static constexpr int kLayers = 4;
  static constexpr float kArea = 44.0f;    // world units across the rain's square
  static constexpr float kHeight = 16.0f;  // world units of the column the streaks fall through

  // Builds the hidden rain into `e` and returns its root.
  static engine::GameObject& Build(engine::Engine& e);
};

}  // namespace content
