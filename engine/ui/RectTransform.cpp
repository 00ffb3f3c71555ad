// RectTransform placement: anchors, pivot and size resolved against the parent's rectangle.
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Works out where an element sits by climbing to the root canvas and resolving each level on the
// way back down. Resolve places one element in a parent that is already known, and ResolveFromRoot
// recurses to supply that parent. The rectangle, corner and hit-test queries are built on the
// latter. Nothing is cached, so these queries see the current values but repeat the climb.
RectTransform& RectTransform::Create(std::string name, Transform* parent) {
  Engine& e = parent ? parent->gameObject().engine() : Engine::Current();
  GameObject& go = e.CreateGameObject(std::move(name), parent);
  return go.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Create(std::string name, RectTransform& parent) {
  return Create(std::move(name), &parent.transform());
}

void RectTransform::Stretch() {
  anchorMin_ = {0.0f, 0.0f};
  anchorMax_ = {1.0f, 1.0f};
  pivot_ = {0.5f, 0.5f};
  anchoredPosition_ = {0.0f, 0.0f};
  sizeDelta_ = {0.0f, 0.0f};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis != 0 && axis != 1) return;
  Rect parent{};
  // A root canvas with no RectTransform above it takes its rectangle from the Canvas, so its size
  // is left alone. Without a parent or canvas the span is zero and sizeDelta becomes the size
  // itself.
  if (const RectTransform* p = parentRect()) parent = p->rect();
  else if (const auto* c = FindUi<const Canvas>(gameObject(), UiRole::Canvas);
           c && c->isRootCanvas())
    return;
  // Anchors at 0.25 and 0.75 in a parent 400 wide span 200, so a size of 150 stores a sizeDelta of
  // -50.
  float span = (anchorMax_[axis] - anchorMin_[axis]) * parent.size()[axis];
  sizeDelta_[axis] = size - span;
}

void RectTransform::Resolve(const Rect& parentRect, const glm::mat3& parentToScreen,
                            Rect& outRect, glm::mat3& outToScreen) const {
  glm::vec2 lo = parentRect.min() + anchorMin_ * parentRect.size();
  glm::vec2 hi = parentRect.min() + anchorMax_ * parentRect.size();
  glm::vec2 size = hi - lo + sizeDelta_;
  // The pivot's place in the parent's space: the same fraction between the anchors as the pivot is
  // within the element, plus the offset.
  glm::vec2 at = lo + (hi - lo) * pivot_ + anchoredPosition_;
  if (safeEdges_ != 0) {
    // The insets are screen pixels; the parent's scale turns them into its units.
    const float sx = glm::length(glm::vec2(parentToScreen[0]));
    const float sy = glm::length(glm::vec2(parentToScreen[1]));
    const Screen::Insets in = Screen::safeInsets();
    // A top inset of 90 pixels at scale 3 lowers the element by 30 units. Only the position
    // shifts, never the size, and a zero scale skips the step rather than dividing by it.
    if (sx > 0.0f && sy > 0.0f) {
      if (safeEdges_ & kSafeLeft) at.x += in.left / sx;
      if (safeEdges_ & kSafeRight) at.x -= in.right / sx;
      if (safeEdges_ & kSafeBottom) at.y += in.bottom / sy;
      if (safeEdges_ & kSafeTop) at.y -= in.top / sy;
    }
  }
  outRect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};

  // Only rotation and scale are read from the Transform; the position comes from the anchors.
  // Dropping z from the rotated axes flattens a tilt about x or y into a narrower shape.
  const Transform& t = transform();
  glm::mat3 rotation = glm::mat3_cast(t.localRotation());
  glm::vec3 scale = t.localScale();
  glm::mat3 local(1.0f);
  local[0] = glm::vec3(rotation[0][0] * scale.x, rotation[0][1] * scale.x, 0.0f);
  local[1] = glm::vec3(rotation[1][0] * scale.y, rotation[1][1] * scale.y, 0.0f);
  local[2] = glm::vec3(at, 1.0f);
  // Points are column vectors, so the local matrix applies first and the parent's second.
  outToScreen = parentToScreen * local;
}

void RectTransform::ResolveFromRoot(Rect& outRect, glm::mat3& outToScreen) const {
  // The recursion ends here, or at an element with no RectTransform above, which resolves against
  // an empty rectangle and the identity matrix.
  if (const auto* c = FindUi<const Canvas>(gameObject(), UiRole::Canvas);
      c && c->isRootCanvas()) {
    outRect = c->rect();
    outToScreen = c->localToScreen();
    return;
  }
  Rect parent{};
  glm::mat3 parentToScreen(1.0f);
  if (const RectTransform* p = parentRect()) p->ResolveFromRoot(parent, parentToScreen);
  Resolve(parent, parentToScreen, outRect, outToScreen);
}

Rect RectTransform::rect() const {
  Rect r;
  glm::mat3 m;
  ResolveFromRoot(r, m);
  return r;
}

glm::mat3 RectTransform::localToScreen() const {
  Rect r;
  glm::mat3 m;
  ResolveFromRoot(r, m);
  return m;
}

void RectTransform::GetScreenCorners(glm::vec2 out[4]) const {
  Rect r;
  glm::mat3 m;
  ResolveFromRoot(r, m);
  MapRectCorners(m, r, out);
}

Rect RectTransform::screenRect() const {
  glm::vec2 c[4];
  GetScreenCorners(c);
  // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
  glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
  glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
  return Rect::MinMax(lo, hi);
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
  glm::mat3 m = localToScreen();
  if (glm::determinant(m) == 0.0f) return glm::vec2(0.0f);  // scaled to nothing
  return MapPoint(glm::inverse(m), screenPoint);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  glm::mat3 m = localToScreen();
  if (glm::determinant(m) == 0.0f) return false;
  return rect().Contains(MapPoint(glm::inverse(m), screenPoint));
}

RectTransform* RectTransform::parentRect() const {
  // Objects without a RectTransform are skipped, and their rotation and scale do not enter the
  // result.
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (auto* r = FindUi<RectTransform>(t->gameObject(), UiRole::RectTransform)) return r;
  }
  return nullptr;
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    // Keeps overwriting on the way up, so the topmost canvas wins over nested ones.
    if (auto* c = FindUi<Canvas>(t->gameObject(), UiRole::Canvas)) found = c;
  }
  return found;
}

glm::vec2 MapPoint(const glm::mat3& m, glm::vec2 p) {
  glm::vec3 r = m * glm::vec3(p, 1.0f);
  return {r.x, r.y};
}

void MapRectCorners(const glm::mat3& m, const Rect& r, glm::vec2 out[4]) {
  out[0] = MapPoint(m, {r.xMin(), r.yMin()});
  out[1] = MapPoint(m, {r.xMax(), r.yMin()});
  out[2] = MapPoint(m, {r.xMax(), r.yMax()});
  out[3] = MapPoint(m, {r.xMin(), r.yMax()});
}

}  // namespace engine
