// Shared drawing helpers of UI graphics.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Turns a rectangle in an element's own space into one tinted, textured screen quad, skipping
// quads that would show nothing.
RectTransform* Graphic::rectTransform() const {
  return FindUi<RectTransform>(gameObject(), UiRole::RectTransform);
}

glm::vec4 Graphic::DrawColor(const UiDrawContext& ctx) const {
  glm::vec4 c = color_ * stateTint_;
  c.w *= ctx.alpha;
  return c;
}

void Graphic::DrawRect(const UiDrawContext& ctx, const Rect& local, const glm::vec4& uv,
                       TextureHandle texture, const glm::vec4& color) {
  if (!ctx.painter || local.empty() || color.w <= 0.0f) return;
  // MapRectCorners writes bottom-left, bottom-right, top-right, top-left, so the uv entries below
  // must keep that same order.
  QuadCorners q;
  MapRectCorners(ctx.toScreen, local, q.position);
  q.uv[0] = {uv.x, uv.w};  // bottom-left: v grows downwards
  q.uv[1] = {uv.z, uv.w};
  q.uv[2] = {uv.z, uv.y};
  q.uv[3] = {uv.x, uv.y};
  ctx.painter->DrawQuad(q, texture, color);
}

}  // namespace engine
