// Image drawing, with the filled part of a filled image.
#include "engine/ui/Image.h"

namespace engine {

// Cuts the rectangle and the texture coordinates by the same share, so a filled sprite is cropped
// rather than squeezed, and draws the result as one quad.
Rect Image::DrawnRect(const Rect& rect, glm::vec4* uvOut) const {
  glm::vec4 uv = sprite_ ? sprite_->uv() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
  Rect r = rect;
  if (type == Type::Filled) {
    float a = fillAmount_;
    bool fromFar = fillOrigin == FillOrigin::RightOrTop;
    if (fillMethod == FillMethod::Horizontal) {
      r.width = rect.width * a;
      float du = (uv.z - uv.x) * a;
      if (fromFar) {
        // At a quarter fill from the right, a rectangle 200 wide at x = 0 becomes 50 wide at x =
        // 150 and shows the sprite's last quarter.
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
  // Stays empty without a sprite, which leaves a plain coloured rectangle.
  TextureHandle tex;
  if (sprite_ && sprite_->texture() && ctx.painter) {
    tex = sprite_->texture()->Get(*ctx.painter, ctx.painterEpoch);
  }
  DrawRect(ctx, r, uv, tex, DrawColor(ctx));
}

}  // namespace engine
