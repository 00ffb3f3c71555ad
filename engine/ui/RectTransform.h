// Where a UI element sits: anchors in its parent's rectangle, a pivot, an anchored position and
// a size difference, as the UI designer lays elements out. Rotation and scale come from the
// object's Transform; the order of siblings is the order they are drawn in.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Cloneable<RectTransform, UiBehaviour> {
 public:
  UiRole uiRole() const override { return UiRole::RectTransform; }
  // A new object with a RectTransform, under `parent` (or a root), in the current engine.
  static RectTransform& Create(std::string name, Transform* parent = nullptr);
  static RectTransform& Create(std::string name, RectTransform& parent);

  // Anchors as fractions of the parent's rectangle; (0.5, 0.5) both by default.
  const glm::vec2& anchorMin() const { return anchorMin_; }
  const glm::vec2& anchorMax() const { return anchorMax_; }
  // The point the element is placed and rotated about, as a fraction of its own size.
  const glm::vec2& pivot() const { return pivot_; }
  // Offset of the pivot from the anchor reference point, in canvas units.
  const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
  // Size minus the anchors' span in the parent; the size itself when the anchors meet.
  const glm::vec2& sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const glm::vec2& v) { anchorMin_ = v; }
  void SetAnchorMax(const glm::vec2& v) { anchorMax_ = v; }
  void SetAnchors(const glm::vec2& min, const glm::vec2& max) { anchorMin_ = min; anchorMax_ = max; }
  void SetPivot(const glm::vec2& v) { pivot_ = v; }
  void SetAnchoredPosition(const glm::vec2& v) { anchoredPosition_ = v; }
  void SetSizeDelta(const glm::vec2& v) { sizeDelta_ = v; }
  // Edges of the screen's safe area this element keeps clear of: it moves in from each
  // named side by that side's inset (Screen::safeInsets), as its place is worked out, so
  // an element at the top edge sits under a notch's status bar rather than behind it.
  enum SafeEdge : unsigned { kSafeLeft = 1, kSafeBottom = 2, kSafeRight = 4, kSafeTop = 8 };
  void KeepInsideSafeArea(unsigned edges) { safeEdges_ = edges; }
  unsigned safeEdges() const { return safeEdges_; }
  // Stretches over the whole parent (anchors 0 to 1, no size difference, centred).
  void Stretch();
  // Sets the size along one axis (0 = x, 1 = y) keeping the anchors: sizeDelta absorbs it.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The element's rectangle in its own space (the pivot at the origin), in canvas units.
  Rect rect() const;
  // Maps the element's own space to screen pixels (origin bottom-left).
  glm::mat3 localToScreen() const;
  // Bottom-left, bottom-right, top-right, top-left corners in screen pixels.
  void GetScreenCorners(glm::vec2 out[4]) const;
  // The bounding rectangle of the corners in screen pixels.
  Rect screenRect() const;
  glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;

  // The nearest RectTransform above, or null.
  RectTransform* parentRect() const;
  // The root canvas this element is drawn on, or null when it lies under none.
  Canvas* canvas() const;

  // Places this element in a parent whose rectangle and screen mapping are known (the UI
  // system's walk passes them down instead of recomputing them from the root every time).
  void Resolve(const Rect& parentRect, const glm::mat3& parentToScreen, Rect& outRect,
               glm::mat3& outToScreen) const;

 private:
  void ResolveFromRoot(Rect& outRect, glm::mat3& outToScreen) const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  unsigned safeEdges_ = 0;
};

// Corners of a rectangle mapped through an affine 2D matrix: bottom-left, bottom-right,
// top-right, top-left.
void MapRectCorners(const glm::mat3& m, const Rect& r, glm::vec2 out[4]);
glm::vec2 MapPoint(const glm::mat3& m, glm::vec2 p);

}  // namespace engine
