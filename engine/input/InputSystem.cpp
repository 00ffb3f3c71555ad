// The input system's turn in the frame.
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem() { Input::Reset(); }

void InputSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input) Input::BeginFrame();
}

}  // namespace engine
