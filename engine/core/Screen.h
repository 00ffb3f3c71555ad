// The size of the screen (or window, or offscreen frame) in pixels, set by the platform backend.
// Screen coordinates have their origin at the bottom-left corner, y up.
#pragma once

namespace engine {

class Screen {
 public:
  // The edges of the screen the system keeps for itself (a notch, rounded corners, the home
  // indicator), in pixels from each side.
  struct Insets {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
  };

  static int width();
  static int height();
  static float dpi();
  static void Set(int width, int height, float dpi = 160.0f);  // platform backends and tests

  // Where the game's area starts in the window's drawable, in pixels from its bottom-left
  // corner: a window wider than the game lays out shows it in a column in its middle, with the
  // sides left dark. (0, 0) when the game fills the window. width() and height() are the area's.
  static int originX();
  static int originY();
  static void SetOrigin(int x, int y);  // platform backends; negative counts as 0

  static Insets safeInsets();
  static void SetSafeInsets(const Insets& insets);  // negative or non-finite sides count as 0
  // The smallest side, in pixels, of the area a button takes touches in (0: the button's own
  // rectangle). A phone's browser asks for a thumb's width.
  static float minimumTouchSize();
  static void SetMinimumTouchSize(float pixels);
};

}  // namespace engine
