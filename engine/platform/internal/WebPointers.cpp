// Browser pointers to the game's fingers and surface pixels.
#include "engine/platform/internal/WebPointers.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine::internal {

using PointerKind = PointerEvent::Kind;

// ToSurface needs the pixel size and the CSS rectangle from the same layout, so both are set
// together. Events already queued keep the positions they were converted to.
void WebPointers::SetSurface(int pixelWidth, int pixelHeight, double cssLeft, double cssTop,
                             double cssWidth, double cssHeight) {
  pixelWidth_ = std::max(1, pixelWidth);
  pixelHeight_ = std::max(1, pixelHeight);
  left_ = cssLeft;
  top_ = cssTop;
  // A canvas laid out at no size would divide by zero; it takes no touches anyway.
  cssWidth_ = cssWidth > 0.0 ? cssWidth : 1.0;
  cssHeight_ = cssHeight > 0.0 ? cssHeight : 1.0;
}

// Takes viewport CSS coordinates and flips y to grow upwards. For an 800x1600 pixel canvas laid
// out as 400x800 at left 50, top 0, the point (150, 200) becomes (200, 1200). Nothing is clamped,
// so a drag off the canvas gives positions outside the surface.
glm::vec2 WebPointers::ToSurface(double x, double y) const {
  const double px = (x - left_) * pixelWidth_ / cssWidth_;
  const double py = pixelHeight_ - (y - top_) * pixelHeight_ / cssHeight_;
  return {static_cast<float>(px), static_cast<float>(py)};
}

// Gives the lowest number not in use, counting 0 as taken while the mouse is down. It reserves
// nothing; TouchStart stores the result.
int WebPointers::FreeFinger() const {
  int next = 0;
  const auto taken = [this](int n) {
    return (n == 0 && mouseDown_) ||
           std::any_of(touches_.begin(), touches_.end(), [n](const auto& t) { return t.second == n; });
  };
  while (taken(next)) ++next;
  return next;
}

void WebPointers::MouseDown(double x, double y) {
  // A finger holds pointer 0: the mouse waits until it lifts.
  const bool fingerZero =
      std::any_of(touches_.begin(), touches_.end(), [](const auto& t) { return t.second == 0; });
  if (mouseDown_ || fingerZero) return;
  mouseDown_ = true;
  events_.push_back({PointerKind::Down, 0, ToSurface(x, y)});
}

void WebPointers::MouseMove(double x, double y) {
  // Moves arrive with no button held too; only those of a drag are queued.
  if (mouseDown_) events_.push_back({PointerKind::Move, 0, ToSurface(x, y)});
}

void WebPointers::MouseUp(double x, double y) {
  // Also drops the release that follows a press cancelled by CancelAll.
  if (!mouseDown_) return;
  mouseDown_ = false;
  events_.push_back({PointerKind::Up, 0, ToSurface(x, y)});
}

void WebPointers::TouchStart(long id, double x, double y) {
  if (touches_.count(id)) return;  // a repeated start changes nothing
  const int finger = FreeFinger();
  touches_[id] = finger;
  events_.push_back({PointerKind::Down, finger, ToSurface(x, y)});
}

void WebPointers::TouchMove(long id, double x, double y) {
  const auto it = touches_.find(id);
  // An id forgotten by CancelAll is ignored here until it starts again.
  if (it != touches_.end()) events_.push_back({PointerKind::Move, it->second, ToSurface(x, y)});
}

void WebPointers::TouchEnd(long id, double x, double y) {
  const auto it = touches_.find(id);
  if (it == touches_.end()) return;
  // Queued before the erase, which invalidates `it`.
  events_.push_back({PointerKind::Up, it->second, ToSurface(x, y)});
  touches_.erase(it);
}

void WebPointers::TouchCancel(long id) {
  const auto it = touches_.find(id);
  if (it == touches_.end()) return;
  // The empty position is never read, since Deliver passes on only the finger for a Cancel.
  events_.push_back({PointerKind::Cancel, it->second, {}});
  touches_.erase(it);
}

// Forgets everything held, so a second call straight after queues nothing more. The cancels reach
// Input at the next Deliver.
void WebPointers::CancelAll() {
  for (const auto& [id, finger] : touches_) events_.push_back({PointerKind::Cancel, finger, {}});
  touches_.clear();
  if (mouseDown_) events_.push_back({PointerKind::Cancel, 0, {}});
  mouseDown_ = false;
}

void WebPointers::Deliver() {
  for (const PointerEvent& e : events_) {
    switch (e.kind) {
      case PointerKind::Down: Input::QueuePointerDown(e.finger, e.position); break;
      case PointerKind::Move: Input::QueuePointerMove(e.finger, e.position); break;
      case PointerKind::Up: Input::QueuePointerUp(e.finger, e.position); break;
      case PointerKind::Cancel: Input::QueuePointerCancel(e.finger); break;
    }
  }
  // Without this the next call would queue the same events again.
  events_.clear();
}

}  // namespace engine::internal
