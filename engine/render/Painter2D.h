// What the UI toolkit draws through: textures made from pixels and textured, tinted quads in
// screen pixels (origin bottom-left, y up). The GL renderer implements it; tests may record.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

struct TextureHandle {
  std::uint32_t id = 0;  // 0 means none: the quad is drawn in flat colour
  int width = 0;
  int height = 0;
  bool alphaOnly = false;  // one channel: white ink whose coverage is the texel
  explicit operator bool() const { return id != 0; }
};

struct QuadCorners {
  glm::vec2 position[4];  // bottom-left, bottom-right, top-right, top-left, in screen pixels
  glm::vec2 uv[4];        // texture coordinates of the same corners (v = 0 at the top row)
};

class Painter2D {
 public:
  virtual ~Painter2D() = default;
  // RGBA8 pixels, rows from the top. `smooth` picks linear filtering.
  virtual TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba,
                                      bool smooth = true) = 0;
  virtual void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                             const std::uint8_t* rgba) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;
  // One byte a texel (a glyph atlas): drawn as white whose alpha is the byte. A painter
  // without such textures keeps the default, which widens the bytes to RGBA8.
  virtual TextureHandle CreateAlphaTexture(int width, int height, const std::uint8_t* alpha,
                                           bool smooth = true);
  virtual void UpdateAlphaTexture(TextureHandle texture, int x, int y, int width, int height,
                                  const std::uint8_t* alpha, int rowLength);
  // Quads are drawn in call order, alpha-blended, with `color` multiplying the texture.
  virtual void DrawQuad(const QuadCorners& quad, TextureHandle texture, const glm::vec4& color) = 0;
  // Later quads are cut to this rectangle in screen pixels (scroll views); width <= 0 clears.
  virtual void SetClip(const glm::vec4& rect) = 0;
};

}  // namespace engine
