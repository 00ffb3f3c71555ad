// Counting stand-in for the GL painter.
#include "engine/render/NullPainter2D.h"

namespace engine {

TextureHandle NullPainter2D::CreateTexture(int width, int height, const std::uint8_t*, bool) {
  return {nextId_++, width, height};
}

void NullPainter2D::DrawQuad(const QuadCorners&, TextureHandle texture, const glm::vec4&) {
  // Flat quads share the white texture, like the GL painter's.
  const std::uint32_t id = texture.id;
  if (id != lastTexture_ || batches_ == 0) {
    ++batches_;
    lastTexture_ = id;
  }
  ++quads_;
}

void NullPainter2D::SetClip(const glm::vec4&) { lastTexture_ = ~0u; }

void NullPainter2D::Begin() {
  batches_ = 0;
  quads_ = 0;
  lastTexture_ = ~0u;
}

int NullPainter2D::End() { return batches_; }

}  // namespace engine
