// A coloured rectangle, optionally showing a sprite; in Filled mode only a part of it is drawn
// (a progress bar's fillAmount), cut from the left or right (or bottom or top). A nine-slice
// sprite (Sprite::SetBorder) keeps its corners' size on a rectangle of any size.
#pragma once

#include <algorithm>
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Cloneable<Image, Graphic> {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };
  // For Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 bottom, 1 top.
  enum class FillOrigin { LeftOrBottom = 0, RightOrTop = 1 };

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::LeftOrBottom;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

  // The part of `rect` that is drawn, and the texture coordinates that go with it.
  Rect DrawnRect(const Rect& rect, glm::vec4* uvOut = nullptr) const;
  void Paint(const UiDrawContext& ctx) override;

 private:
  // The nine parts of a sliced sprite over `rect`, cut to the drawn part `drawn`.
  void PaintSliced(const UiDrawContext& ctx, const Rect& rect, const Rect& drawn, TextureHandle tex,
                   const glm::vec4& color) const;
  std::shared_ptr<const Sprite> sprite_;
  float fillAmount_ = 1.0f;  // 0 to 1
};

}  // namespace engine
