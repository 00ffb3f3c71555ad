// Glue from the engine's input to the UI: each frame's touches, typed text and keys go to the
// UI system before the game's own code reads the same raw touches, and a finger dragged over
// an element that listens for drags (Selectable::onBeginDrag, onDrag, onEndDrag) is told to it.
#pragma once

#include <map>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class Selectable;
class UiSystem;
struct Touch;

class UiTouchInput {
 public:
  // Makes the UI system read engine::Input at the start of every frame's Input phase, through
  // a UiTouchInput of its own. The input system must come before the UI system in the
  // engine's list, so the touches it reads are this frame's.
  static void Attach(UiSystem& ui);
  // Feeds this frame's touches, text and Backspace/Enter presses once, and the drags.
  void Feed(UiSystem& ui);

 private:
  // A finger that came down on an element that listens for drags.
  struct Drag {
    Ref<Selectable> target;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    bool dragging = false;  // past the threshold: begin-drag was told
  };
  void RouteDrag(UiSystem& ui, const Touch& touch);

  std::map<int, Drag> drags_;  // by finger
};

}  // namespace engine
