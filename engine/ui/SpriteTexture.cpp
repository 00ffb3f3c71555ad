// Sprite textures: pixels given or drawn when first needed, textures made on first draw.
#include "engine/ui/SpriteTexture.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

SpriteTexture::SpriteTexture(int width, int height, std::vector<std::uint8_t> rgba, bool smooth)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(std::move(rgba)),
      smooth_(smooth) {
  // Tests the arguments, since width_ and height_ are already raised to 1: a 0 x 5 request becomes
  // 1 x 5 transparent pixels, 20 bytes.
  Check(width > 0 && height > 0);
}

SpriteTexture::SpriteTexture(int width, int height,
                             std::function<std::vector<std::uint8_t>()> draw, bool smooth)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), draw_(std::move(draw)),
      smooth_(smooth) {
  if (!draw_ || width <= 0 || height <= 0) {
    // Without a usable callback or size, the texture counts as drawn at once and Check fills it
    // with transparent pixels.
    draw_ = nullptr;
    Check(false);
  }
}

void SpriteTexture::Check(bool sized) const {
  std::size_t want = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
  if (!sized || pixels_.size() != want) {
    Log::Warning("SpriteTexture: pixel buffer does not match its size; using transparent pixels");
    pixels_.assign(want, 0);
  }
}

const std::vector<std::uint8_t>& SpriteTexture::pixels() const {
  if (draw_) {
    auto draw = std::move(draw_);
    // Cleared before the call because an empty draw_ marks the pixels as drawn, and a moved-from
    // std::function isn't guaranteed to be empty. The callback thus runs once.
    draw_ = nullptr;
    pixels_ = draw();
    Check(true);
  }
  return pixels_;
}

TextureHandle SpriteTexture::Get(Painter2D& painter, std::uint64_t painterEpoch) const {
  // An empty handle also leads here, so a creation that gave none is tried again on the next call.
  if (epoch_ != painterEpoch || !texture_) {
    texture_ = painter.CreateTexture(width_, height_, pixels().data(), smooth_);
    epoch_ = painterEpoch;
  }
  return texture_;
}

}  // namespace engine
