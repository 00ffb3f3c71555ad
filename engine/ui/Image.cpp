// Image drawing, with the filled part of a filled image.
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

// Draws an image as a single quad, or as up to nine when its sprite is sliced. Paint asks
// DrawnRect for the filled part of the rectangle and its texture coordinates, then fetches the
// texture for the current painter. A sliced sprite lays its grid over the full rectangle and only
// then cuts it to the filled part, so its corners stay put as the fill changes.
Rect Image::DrawnRect(const Rect& rect, glm::vec4* uvOut) const {
  glm::vec4 uv = sprite_ ? sprite_->uv() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
  Rect r = rect;
  if (type == Type::Filled) {
    float a = fillAmount_;
    bool fromFar = fillOrigin == FillOrigin::RightOrTop;
    if (fillMethod == FillMethod::Horizontal) {
      // With width 200, amount 0.25 and u from 0 to 1, the part is 50 wide: filled from the left
      // it shows u 0 to 0.25, from the right it starts 150 in and shows u 0.75 to 1.
      r.width = rect.width * a;
      float du = (uv.z - uv.x) * a;
      if (fromFar) {
        r.x = rect.xMax() - r.width;
        uv.x = uv.z - du;
      } else {
        uv.z = uv.x + du;
      }
    } else {
      r.height = rect.height * a;
      float dv = (uv.w - uv.y) * a;  // v runs downwards: the bottom is uv.w
      if (fromFar) {
        r.y = rect.yMax() - r.height;
        uv.w = uv.y + dv;
      } else {
        uv.y = uv.w - dv;
      }
    }
  }
  if (uvOut) *uvOut = uv;
  return r;
}

void Image::Paint(const UiDrawContext& ctx) {
  glm::vec4 uv;
  Rect r = DrawnRect(ctx.rect, &uv);
  TextureHandle tex;
  if (sprite_ && sprite_->texture() && ctx.painter) {
    tex = sprite_->texture()->Get(*ctx.painter, ctx.painterEpoch);
  }
  if (sprite_ && sprite_->sliced()) {
    // The uv from DrawnRect is not passed on, because each of the nine parts derives its own.
    PaintSliced(ctx, ctx.rect, r, tex, DrawColor(ctx));
    return;
  }
  DrawRect(ctx, r, uv, tex, DrawColor(ctx));
}

void Image::PaintSliced(const UiDrawContext& ctx, const Rect& rect, const Rect& drawn,
                        TextureHandle tex, const glm::vec4& color) const {
  if (drawn.empty()) return;
  const glm::vec4 uv = sprite_->uv();
  const glm::vec2 px = sprite_->size();
  const glm::vec4 b = sprite_->border();
  // Corners in canvas units, shrunk alike where the rectangle is smaller than two of them.
  glm::vec4 c = b * sprite_->borderUnitsPerPixel();
  // One factor serves both axes, so corners keep their proportions. Borders of 30 and 30 on a
  // width of 40 give 40 / 60, which makes each corner 20 wide and leaves a middle column of about
  // zero width.
  float fit = 1.0f;
  if (c.x + c.z > rect.width) fit = std::min(fit, rect.width / (c.x + c.z));
  if (c.y + c.w > rect.height) fit = std::min(fit, rect.height / (c.y + c.w));
  c *= fit;
  const float xs[4] = {rect.xMin(), rect.xMin() + c.x, rect.xMax() - c.z, rect.xMax()};
  const float ys[4] = {rect.yMin(), rect.yMin() + c.y, rect.yMax() - c.w, rect.yMax()};
  const float du = uv.z - uv.x, dv = uv.w - uv.y;  // v runs downwards: the bottom is uv.w
  const float us[4] = {uv.x, uv.x + du * b.x / px.x, uv.z - du * b.z / px.x, uv.z};
  // Runs from the bottom edge's v to the top's, matching ys. The unshrunk border is used here, so
  // a shrunken corner still shows its whole piece of the texture.
  const float vs[4] = {uv.w, uv.w - dv * b.y / px.y, uv.y + dv * b.w / px.y, uv.y};
  if (drawn.x == rect.x && drawn.y == rect.y && drawn.width == rect.width &&
      drawn.height == rect.height) {
    // Drawn whole: the grid's sixteen points go to the screen once, shared by the nine parts.
    if (!ctx.painter || color.w <= 0.0f) return;
    glm::vec2 grid[4][4];
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 4; ++i) grid[j][i] = MapPoint(ctx.toScreen, {xs[i], ys[j]});
    }
    for (int j = 0; j < 3; ++j) {
      if (ys[j + 1] <= ys[j]) continue;
      for (int i = 0; i < 3; ++i) {
        if (xs[i + 1] <= xs[i]) continue;
        QuadCorners q;
        q.position[0] = grid[j][i];
        q.position[1] = grid[j][i + 1];
        q.position[2] = grid[j + 1][i + 1];
        q.position[3] = grid[j + 1][i];
        q.uv[0] = {us[i], vs[j]};
        q.uv[1] = {us[i + 1], vs[j]};
        q.uv[2] = {us[i + 1], vs[j + 1]};
        q.uv[3] = {us[i], vs[j + 1]};
        ctx.painter->DrawQuad(q, tex, color);
      }
    }
    return;
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
      if (x1 <= x0 || y1 <= y0) continue;
      // Cut to the drawn part, the texture coordinates following.
      const float cx0 = std::max(x0, drawn.xMin()), cx1 = std::min(x1, drawn.xMax());
      const float cy0 = std::max(y0, drawn.yMin()), cy1 = std::min(y1, drawn.yMax());
      if (cx1 <= cx0 || cy1 <= cy0) continue;
      auto lerp = [](float a, float z, float t) { return a + (z - a) * t; };
      // The order is u left, v top, u right, v bottom, so the upper edge cy1 gives the second
      // value. A part from x 0 to 20 cut at 5 starts a quarter of the way between its two u
      // values.
      const glm::vec4 part{lerp(us[i], us[i + 1], (cx0 - x0) / (x1 - x0)),
                           lerp(vs[j], vs[j + 1], (cy1 - y0) / (y1 - y0)),
                           lerp(us[i], us[i + 1], (cx1 - x0) / (x1 - x0)),
                           lerp(vs[j], vs[j + 1], (cy0 - y0) / (y1 - y0))};
      DrawRect(ctx, {cx0, cy0, cx1 - cx0, cy1 - cy0}, part, tex, color);
    }
  }
}

}  // namespace engine
