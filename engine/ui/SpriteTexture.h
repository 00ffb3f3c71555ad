// Pixels a sprite is cut from. The pixels stay on the CPU; the texture is made through the
// painter the first time it is drawn (and made again for a new painter).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Painter2D.h"

namespace engine {

class SpriteTexture {
 public:
  // RGBA8 pixels, rows from the top; a buffer of the wrong size becomes transparent pixels.
  SpriteTexture(int width, int height, std::vector<std::uint8_t> rgba, bool smooth = true);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // The texture in `painter`; `painterEpoch` tells painters apart that share an address.
  TextureHandle Get(Painter2D& painter, std::uint64_t painterEpoch) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  bool smooth_ = true;
  mutable TextureHandle texture_;
  mutable std::uint64_t epoch_ = 0;  // of the painter texture_ belongs to
};

}  // namespace engine
