// Pixels a sprite is cut from. The pixels stay on the CPU; the texture is made through the
// painter the first time it is drawn (and made again for a new painter).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Painter2D.h"

namespace engine {

class SpriteTexture {
 public:
  // RGBA8 pixels, rows from the top; a buffer of the wrong size becomes transparent pixels.
  SpriteTexture(int width, int height, std::vector<std::uint8_t> rgba, bool smooth = true);
  // Pixels drawn by `draw` only when they are first needed (drawn or read), for pictures that
  // may never be seen: the shop's icons cost nothing until the shop opens.
  SpriteTexture(int width, int height, std::function<std::vector<std::uint8_t>()> draw,
                bool smooth = true);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const;
  bool drawn() const { return !draw_; }

  // The texture in `painter`; `painterEpoch` tells painters apart that share an address.
  TextureHandle Get(Painter2D& painter, std::uint64_t painterEpoch) const;

 private:
  int width_ = 0;
  int height_ = 0;
  void Check(bool sized) const;  // a buffer of the wrong size becomes transparent pixels
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::function<std::vector<std::uint8_t>()> draw_;  // until the pixels are drawn
  bool smooth_ = true;
  mutable TextureHandle texture_;
  mutable std::uint64_t epoch_ = 0;  // of the painter texture_ belongs to
};

}  // namespace engine
