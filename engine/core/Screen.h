// The size of the screen (or window, or offscreen frame) in pixels, set by the platform backend.
// Screen coordinates have their origin at the bottom-left corner, y up.
#pragma once

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void Set(int width, int height, float dpi = 160.0f);  // platform backends and tests
};

}  // namespace engine
