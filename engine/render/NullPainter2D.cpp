// Counting stand-in for the GL painter.
#include "engine/render/NullPainter2D.h"

#include <algorithm>

namespace engine {

TextureHandle NullPainter2D::CreateTexture(int width, int height, const std::uint8_t*, bool) {
  return {nextId_++, width, height};
}

void NullPainter2D::DrawQuad(const QuadCorners&, TextureHandle texture, const glm::vec4&) {
  // Flat quads share the white texture (id 0 here), like the GL painter's; a draw samples up
  // to kTextureSlots textures.
  const std::uint32_t id = texture.id;
  const bool known = batchOpen_ && std::find(batchTextures_, batchTextures_ + batchTextureCount_,
                                             id) != batchTextures_ + batchTextureCount_;
  if (!known) {
    if (!batchOpen_ || batchTextureCount_ == kTextureSlots) {
      ++batches_;
      batchOpen_ = true;
      batchTextureCount_ = 0;
    }
    batchTextures_[batchTextureCount_++] = id;
  }
  ++quads_;
}

// Quads carry their clip into the draw, so a clip change costs no draw.
void NullPainter2D::SetClip(const glm::vec4&) {}

void NullPainter2D::Begin() {
  batches_ = 0;
  quads_ = 0;
  batchOpen_ = false;
}

int NullPainter2D::End() { return batches_; }

}  // namespace engine
