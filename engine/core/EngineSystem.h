// A part of the engine that takes its turn in the frame loop (routines, tweens, physics, ...).
#pragma once

namespace engine {

class Component;

// The steps of one frame, in order. Update and LateUpdate of components and the destruction
// of marked objects happen between them (see Engine::Frame).
enum class FramePhase {
  Input,       // platform events become input state
  Physics,     // bodies move; trigger enter and exit go out
  Routines,    // after Update: routines resume, named timers fire
  Tweens,      // after routines, before LateUpdate
  Draw,        // after destruction: the 3D view, then the UI
  EndOfFrame,  // routines waiting for the end of the frame
};

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnPhase(FramePhase /*phase*/) {}
  // The component's object was deactivated or the component is being destroyed: whatever
  // runs on its behalf (routines, timers) stops.
  virtual void OnOwnerStopped(Component& /*owner*/) {}
  // The component is about to be freed; drop every pointer to it.
  virtual void OnComponentDestroyed(Component& /*component*/) {}
};

}  // namespace engine
