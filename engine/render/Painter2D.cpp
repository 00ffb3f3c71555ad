// The painter's one-channel textures for painters that keep only RGBA8 ones: widened to white
// with the byte as alpha.
#include "engine/render/Painter2D.h"

#include <vector>

namespace engine {
namespace {
// Turns one-byte coverage into RGBA8 pixels so that a painter with only CreateTexture and
// UpdateTexture can still show alpha textures. Both alpha methods widen into a temporary buffer
// and pass it to those two virtual calls. The buffer is freed on return, so an implementation must
// not keep the pointer.
std::vector<std::uint8_t> Widened(int width, int height, const std::uint8_t* alpha, int rowLength) {
  const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgba(texels * 4, 255);
  // Null input gives opaque white.
  if (!alpha) return rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The output is packed by width while the source steps by rowLength: with width 2 and
      // rowLength 512, texel (1, 1) reads byte 513 and writes byte 15.
      rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4 + 3] =
          alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(rowLength) + x];
    }
  }
  return rgba;
}
}  // namespace

TextureHandle Painter2D::CreateAlphaTexture(int width, int height, const std::uint8_t* alpha,
                                            bool smooth) {
  // Must come before widening, where a negative size cast to size_t would ask for a huge buffer.
  if (width <= 0 || height <= 0) return CreateTexture(width, height, nullptr, smooth);
  const std::vector<std::uint8_t> rgba = Widened(width, height, alpha, width);
  return CreateTexture(width, height, rgba.data(), smooth);
}

void Painter2D::UpdateAlphaTexture(TextureHandle texture, int x, int y, int width, int height,
                                   const std::uint8_t* alpha, int rowLength) {
  if (width <= 0 || height <= 0) return UpdateTexture(texture, x, y, width, height, nullptr);
  const std::vector<std::uint8_t> rgba = Widened(width, height, alpha, rowLength);
  UpdateTexture(texture, x, y, width, height, rgba.data());
}

}  // namespace engine
