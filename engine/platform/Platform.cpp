// Keeps track of the backend in use, for code that needs the device (links, language).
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

}  // namespace engine
