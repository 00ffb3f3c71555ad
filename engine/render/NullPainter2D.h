// The painter when nothing is drawn (headless without GL, benchmarks): textures get ids and
// sizes, quads are only counted, in the draw calls a real painter would make.
#pragma once

#include "engine/render/Painter2D.h"

namespace engine {

class NullPainter2D final : public Painter2D {
 public:
  TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth) override;
  void UpdateTexture(TextureHandle, int, int, int, int, const std::uint8_t*) override {}
  void DestroyTexture(TextureHandle) override {}
  void DrawQuad(const QuadCorners& quad, TextureHandle texture, const glm::vec4& color) override;
  void SetClip(const glm::vec4& rect) override;

  // Starts a frame's count; End returns the draw calls the frame's quads would have taken.
  void Begin();
  int End();
  int quadCount() const { return quads_; }

 private:
  static constexpr int kTextureSlots = 16;  // as the GL painter: textures one draw samples
  std::uint32_t nextId_ = 1;
  std::uint32_t batchTextures_[kTextureSlots] = {};
  int batchTextureCount_ = 0;
  bool batchOpen_ = false;
  int batches_ = 0;
  int quads_ = 0;
};

}  // namespace engine
