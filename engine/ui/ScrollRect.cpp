// Scroll view dragging, gliding and edge clamping.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// Moves the content rectangle under the view, following drags and then leftover speed. The drag
// handlers keep a velocity in screen pixels per second, which UpdateScroll spends once the finger
// is up. Movement goes through MoveContent, which converts screen pixels to the content's anchored
// position, while ClampOffset compares both boxes on screen to find the correction at the edges.
RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::OnBeginDrag() {
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(glm::vec2 screenDelta, float deltaTime) {
  if (!horizontal) screenDelta.x = 0.0f;
  if (!vertical) screenDelta.y = 0.0f;
  MoveContent(screenDelta);
  Clamp();
  if (deltaTime > 0.0f) {
    // Smoothed so one uneven frame does not decide the flick.
    velocity_ = glm::mix(velocity_, screenDelta / deltaTime, 0.5f);
  }
}

void ScrollRect::OnEndDrag() {
  dragging_ = false;
  if (!inertia) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::UpdateScroll(float deltaTime) {
  if (!dragging_ && inertia && deltaTime > 0.0f && glm::length(velocity_) > 1.0f) {
    // Raising the rate to the elapsed time makes the decay independent of frame rate: two
    // half-second steps leave the same fraction as one full second.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), deltaTime);
    MoveContent(velocity_ * deltaTime);
    // Read before the Clamp below, which would move the content back and hide that an edge was
    // hit.
    glm::vec2 offset = ClampOffset();
    if (offset.x != 0.0f) velocity_.x = 0.0f;  // ran into an edge
    if (offset.y != 0.0f) velocity_.y = 0.0f;
  } else if (!dragging_) {
    velocity_ = glm::vec2(0.0f);
  }
  Clamp();
}

void ScrollRect::Clamp() {
  glm::vec2 offset = ClampOffset();
  if (offset != glm::vec2(0.0f)) MoveContent(offset);
}

void ScrollRect::MoveContent(glm::vec2 screenDelta) {
  RectTransform* c = content.get();
  if (!c || screenDelta == glm::vec2(0.0f)) return;
  // The content's anchored position lives in its parent's units.
  glm::mat3 parentToScreen(1.0f);
  if (RectTransform* p = c->parentRect()) parentToScreen = p->localToScreen();
  // A delta has no position, so the translation is left out. Under a parent scaled by 2, 10 pixels
  // become 5 units.
  glm::mat2 linear{glm::vec2(parentToScreen[0]), glm::vec2(parentToScreen[1])};
  if (glm::determinant(linear) == 0.0f) return;
  c->SetAnchoredPosition(c->anchoredPosition() + glm::inverse(linear) * screenDelta);
}

glm::vec2 ScrollRect::ClampOffset() const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v || c == v) return glm::vec2(0.0f);
  Rect view = v->screenRect();
  Rect box = c->screenRect();
  glm::vec2 offset(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float vMin = view.min()[axis], vMax = view.max()[axis];
    float cMin = box.min()[axis], cMax = box.max()[axis];
    float cSize = cMax - cMin, vSize = vMax - vMin;
    if (cSize <= vSize) {
      // Content smaller than the view sits where its pivot puts it (top for a top pivot).
      float target = vMin + (vSize - cSize) * c->pivot()[axis];
      offset[axis] = target - cMin;
    } else if (cMin > vMin) {
      offset[axis] = vMin - cMin;
    } else if (cMax < vMax) {
      offset[axis] = vMax - cMax;
    }
  }
  return offset;
}

float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return 0.0f;
  Rect view = v->screenRect();
  Rect box = c->screenRect();
  float range = box.height - view.height;
  if (range <= 0.0f) return 0.0f;
  return std::clamp((view.yMin() - box.yMin()) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return;
  Rect view = v->screenRect();
  Rect box = c->screenRect();
  float range = box.height - view.height;
  if (range <= 0.0f) return;
  // At 0 the bottoms line up. With a view from 100 to 300 and content 500 tall, 1 puts the
  // content's bottom at -200 and its top at 300.
  float wantMin = view.yMin() - std::clamp(value, 0.0f, 1.0f) * range;
  MoveContent({0.0f, wantMin - box.yMin()});
}

}  // namespace engine
