// Keeps track of the backend in use, for code that needs the device (links, language), and of
// the focus changes the backend hears.
#include "engine/platform/Platform.h"

namespace engine {
namespace {
Platform*& CurrentSlot() {
  static Platform* current = nullptr;  // not owned: app/ owns its backend
  return current;
}
}  // namespace

Platform::Platform() { CurrentSlot() = this; }
Platform::~Platform() {
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}
Platform* Platform::Current() { return CurrentSlot(); }

void Platform::ReportFocus(bool hasFocus) {
  if (hasFocus == focused_) return;
  focused_ = hasFocus;
  focusChanges_.push_back(hasFocus);
}

std::vector<bool> Platform::TakeFocusChanges() {
  std::vector<bool> changes;
  changes.swap(focusChanges_);
  return changes;
}

}  // namespace engine
