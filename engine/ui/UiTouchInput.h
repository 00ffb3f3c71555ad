// Glue from the engine's input to the UI: each frame's touches, typed text and keys go to the
// UI system before the game's own code reads the same raw touches.
#pragma once

namespace engine {

class UiSystem;

class UiTouchInput {
 public:
  // Makes the UI system read engine::Input at the start of every frame's Input phase. The
  // input system must come before the UI system in the engine's list, so the touches it
  // reads are this frame's.
  static void Attach(UiSystem& ui);
  // Feeds this frame's touches, text and Backspace/Enter presses once.
  static void Feed(UiSystem& ui);
};

}  // namespace engine
