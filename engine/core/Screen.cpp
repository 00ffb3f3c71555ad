// Screen size storage: one screen per process, like the device it stands for.
#include "engine/core/Screen.h"

namespace engine {
namespace {
struct ScreenState {
  int width = 1080;  // the UI's portrait reference until a backend says otherwise
  int height = 1920;
  float dpi = 160.0f;
};
ScreenState& State() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
void Screen::Set(int width, int height, float dpi) {
  State() = {width > 0 ? width : 1, height > 0 ? height : 1, dpi};
}

}  // namespace engine
