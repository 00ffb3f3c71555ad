// Screen size storage: one screen per process, like the device it stands for.
#include "engine/core/Screen.h"

#include <cmath>

namespace engine {
namespace {
struct ScreenState {
  int width = 1080;  // the UI's portrait reference until a backend says otherwise
  int height = 1920;
  float dpi = 160.0f;
  Screen::Insets insets;
  float minimumTouch = 0.0f;
  int originX = 0;
  int originY = 0;
};
// The state is built on the first call, so even another file's static initializer gets the
// defaults.
ScreenState& ScreenStore() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return ScreenStore().width; }
int Screen::height() { return ScreenStore().height; }
float Screen::dpi() { return ScreenStore().dpi; }
void Screen::Set(int width, int height, float dpi) {
  ScreenState& s = ScreenStore();
  // A size of zero or less becomes 1, so dividing by a side stays defined: Set(0, 720) stores 1 by
  // 720.
  s.width = width > 0 ? width : 1;
  s.height = height > 0 ? height : 1;
  s.dpi = dpi;
}

int Screen::originX() { return ScreenStore().originX; }
int Screen::originY() { return ScreenStore().originY; }
void Screen::SetOrigin(int x, int y) {
  ScreenStore().originX = x > 0 ? x : 0;
  ScreenStore().originY = y > 0 ? y : 0;
}

namespace {
// Infinity would pass the > 0 test, so isfinite has to stop it; NaN fails both. Side(-3) gives 0,
// Side(44.5) stays 44.5.
float Side(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
}  // namespace

Screen::Insets Screen::safeInsets() { return ScreenStore().insets; }
void Screen::SetSafeInsets(const Insets& i) {
  // Filled by position: the order must match the fields of Insets, left, bottom, right, top.
  ScreenStore().insets = {Side(i.left), Side(i.bottom), Side(i.right), Side(i.top)};
}
float Screen::minimumTouchSize() { return ScreenStore().minimumTouch; }
void Screen::SetMinimumTouchSize(float pixels) { ScreenStore().minimumTouch = Side(pixels); }

}  // namespace engine
