// The browser's pointers as the game's fingers: the mouse is finger 0, and so is the first
// touch (the smallest free number; the mouse and a finger never hold 0 at once), further
// touches 1 and up, as on the desktop. Points come in CSS pixels of the page and leave as
// pixels of the drawing surface with y growing upwards. Pure logic with no browser call, so
// the numbering and the scaling are tested on any build; the web backend feeds it.
#pragma once

#include <map>
#include <vector>

#include <glm/glm.hpp>

namespace engine::internal {

struct PointerEvent {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind = Kind::Down;
  int finger = 0;
  glm::vec2 position{0.0f};  // surface pixels, origin bottom-left
};

class WebPointers {
 public:
  // Where the canvas lies on the page (CSS px) and how many drawing pixels it has.
  void SetSurface(int pixelWidth, int pixelHeight, double cssLeft, double cssTop, double cssWidth,
                  double cssHeight);

  // Page (client) coordinates in CSS px.
  void MouseDown(double x, double y);
  void MouseMove(double x, double y);
  void MouseUp(double x, double y);
  void TouchStart(long id, double x, double y);
  void TouchMove(long id, double x, double y);
  void TouchEnd(long id, double x, double y);
  void TouchCancel(long id);
  // The page went away mid-touch (hidden, blurred): every held pointer is cancelled.
  void CancelAll();

  bool mouseDown() const { return mouseDown_; }
  std::size_t fingersHeld() const { return touches_.size(); }

  // Hands the events gathered since the last call to Input's queue, in order.
  void Deliver();
  // The events gathered since the last Deliver (tests read them).
  const std::vector<PointerEvent>& pending() const { return events_; }
  glm::vec2 ToSurface(double x, double y) const;

 private:
  int FreeFinger() const;

  int pixelWidth_ = 1;
  int pixelHeight_ = 1;
  double left_ = 0.0, top_ = 0.0, cssWidth_ = 1.0, cssHeight_ = 1.0;
  bool mouseDown_ = false;
  std::map<long, int> touches_;  // the browser's touch identifiers to the game's fingers
  std::vector<PointerEvent> events_;
};

}  // namespace engine::internal
