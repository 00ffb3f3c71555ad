// Lazily made sprite textures.
#include "engine/ui/SpriteTexture.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// Holds a sprite's pixels and turns them into a painter texture on demand. The constructor makes
// the buffer exactly width x height x 4 bytes, so Get can hand its pointer to the painter.
SpriteTexture::SpriteTexture(int width, int height, std::vector<std::uint8_t> rgba, bool smooth)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(std::move(rgba)),
      smooth_(smooth) {
  std::size_t want = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
  if (width <= 0 || height <= 0 || pixels_.size() != want) {
    Log::Warning("SpriteTexture: pixel buffer does not match its size; using transparent pixels");
    pixels_.assign(want, 0);
  }
}

TextureHandle SpriteTexture::Get(Painter2D& painter, std::uint64_t painterEpoch) const {
  // A null handle also counts as stale, so a failed creation is tried again on the next call.
  if (epoch_ != painterEpoch || !texture_) {
    texture_ = painter.CreateTexture(width_, height_, pixels_.data(), smooth_);
    epoch_ = painterEpoch;
  }
  return texture_;
}

}  // namespace engine
