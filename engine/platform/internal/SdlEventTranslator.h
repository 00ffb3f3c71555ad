// Turns SDL's window events into the game's input events: the mouse is finger 0, and so is the
// first real touch (the smallest free number; the mouse and a finger never hold 0 at once), so
// a touch screen drives mouse button 0 as a phone does; y is flipped so that screen y grows
// upwards, and touches that SDL also reports as mouse events are counted once. Internal to the
// SDL backends.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace engine::internal {

struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, Key, Text, Quit, Resized };
  Kind kind = Kind::PointerDown;
  int finger = 0;
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
  Key key = Key::Other;
  bool down = false;
  std::string text;
};

class SdlEventTranslator {
 public:
  // The drawing surface in pixels and how many pixels a window point is (HiDPI screens); the
  // game's area starts `areaLeft` pixels in and is `areaWidth` wide (0: the whole width), and
  // positions come out relative to it.
  void SetSurface(int width, int height, float pixelsPerPoint, int areaLeft = 0, int areaWidth = 0);
  // Appends what `e` means to the game (often nothing).
  void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
  // Hands the events to Input's queue.
  static void Deliver(const std::vector<InputEvent>& events);

 private:
  glm::vec2 FromWindow(int x, int y) const;
  glm::vec2 FromTouch(float nx, float ny) const;
  bool InArea(glm::vec2 position) const;  // across the game's area (the sides are not)
  int Finger(SDL_FingerID id, bool create);
  bool FingerZeroHeld() const;

  int width_ = 1;
  int height_ = 1;
  float pixelsPerPoint_ = 1.0f;
  int areaLeft_ = 0;
  int areaWidth_ = 0;  // 0: the whole surface
  bool mouseDown_ = false;
  std::unordered_map<SDL_FingerID, int> fingers_;  // SDL's finger ids to the game's small ones
};

}  // namespace engine::internal
