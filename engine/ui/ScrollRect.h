// A scroll view: dragging moves its content inside the viewport, which clips what lies outside
// it; the content stays within the viewport's edges and glides on after a flick.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Cloneable<ScrollRect, UiBehaviour> {
 public:
  UiRole uiRole() const override { return UiRole::ScrollRect; }
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's RectTransform when unset
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed left after one second

  // 0 shows the bottom of the content, 1 its top.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  const glm::vec2& velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool isDragging() const { return dragging_; }
  RectTransform* viewRect() const;

  // --- called by the UI system ---
  void OnBeginDrag();
  // `screenDelta` in pixels; `deltaTime` in seconds (0 keeps the last speed).
  void OnDrag(glm::vec2 screenDelta, float deltaTime);
  void OnEndDrag();
  // Glides with the remaining speed, then keeps the content inside the viewport.
  void UpdateScroll(float deltaTime);
  void Clamp();

  void OnCloned(const CloneMap& map) override {
    content = map.Remap(content);
    viewport = map.Remap(viewport);
  }
  void OnDisable() override {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
  }

 private:
  // Moves the content by a screen-pixel delta along the enabled axes.
  void MoveContent(glm::vec2 screenDelta);
  // The move that brings the content back inside the viewport, in screen pixels.
  glm::vec2 ClampOffset() const;

  glm::vec2 velocity_{0.0f};  // screen pixels per second
  bool dragging_ = false;
};

}  // namespace engine
