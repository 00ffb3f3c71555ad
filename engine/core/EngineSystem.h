// A part of the engine that takes its turn in the frame loop (routines, tweens, physics, ...).
#pragma once

namespace engine {

class Component;
class Engine;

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
  // The engine this system was added to (Engine::AddSystem or Engine::System), whose clock and
  // objects it serves; two engines alive at once never share a system.
  Engine& engine() const { return *engine_; }
  virtual void OnPhase(FramePhase /*phase*/) {}
  // The component's object was deactivated or the component is being destroyed: whatever
  // runs on its behalf (routines, timers) stops.
  virtual void OnOwnerStopped(Component& /*owner*/) {}
  // The component is about to be freed; drop every pointer to it.
  virtual void OnComponentDestroyed(Component& /*component*/) {}

 private:
  friend class Engine;
  Engine* engine_ = nullptr;  // not owned: the engine owns its systems
};

}  // namespace engine
