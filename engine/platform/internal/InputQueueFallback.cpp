// Stand-ins for the input layer's event queue, so the backends link before that layer is in
// the build. Weak: the input layer's own definitions replace them. Remove this file once
// engine/input/Input.cpp exists.
#include "engine/input/Input.h"

namespace engine {

[[gnu::weak]] void Input::QueuePointerDown(int, glm::vec2) {}
[[gnu::weak]] void Input::QueuePointerMove(int, glm::vec2) {}
[[gnu::weak]] void Input::QueuePointerUp(int, glm::vec2) {}
[[gnu::weak]] void Input::QueuePointerCancel(int) {}
[[gnu::weak]] void Input::QueueKey(Key, bool) {}
[[gnu::weak]] void Input::QueueText(const std::string&) {}

}  // namespace engine
