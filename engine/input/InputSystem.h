// Turns the queued platform events into the frame's input state at the start of every frame.
#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

class InputSystem : public EngineSystem {
 public:
  // A new engine starts with no touches, keys or queued events left from an earlier one.
  InputSystem();
  void OnPhase(FramePhase phase) override;
};

}  // namespace engine
