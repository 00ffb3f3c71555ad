// Painter2D on GL ES: quads are gathered into one vertex buffer and drawn in as few calls as
// the textures allow, over the finished 3D view. One draw samples up to kTextureSlots
// textures (each vertex names its slot), so sprites, flat quads and text interleave freely,
// and each vertex carries its clip, so clipped scroll views do not end a draw either.
#pragma once

#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/Painter2D.h"
#include "engine/render/internal/GlProgram.h"

namespace engine {

class GlPainter2D final : public Painter2D {
 public:
  GlPainter2D() = default;
  ~GlPainter2D() override;
  bool Init();

  TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba, bool smooth) override;
  TextureHandle CreateAlphaTexture(int width, int height, const std::uint8_t* alpha,
                                   bool smooth) override;
  void UpdateAlphaTexture(TextureHandle texture, int x, int y, int width, int height,
                          const std::uint8_t* alpha, int rowLength) override;
  void UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                     const std::uint8_t* rgba) override;
  void DestroyTexture(TextureHandle texture) override;
  void DrawQuad(const QuadCorners& quad, TextureHandle texture, const glm::vec4& color) override;
  void SetClip(const glm::vec4& rect) override;

  // Textures one draw can sample: the fragment stage's image units that every GL ES 3.0 and
  // WebGL 2 context has.
  static constexpr int kTextureSlots = 16;

  // `submit` false: the pass batches and counts its draws but makes no GL call but texture
  // work (textures asked for are still made and updated), for frames nobody sees.
  void Begin(int screenWidth, int screenHeight, bool submit = true);
  int End();  // draws what is left; returns the frame's UI draw calls

 private:
  struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    std::int32_t slot;  // which of the batch's textures
    glm::vec4 clip;     // window pixels: left, bottom, right, top; centres outside are cut
  };
  void Flush();
  bool InBatch(GLuint texture) const;

  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLuint white_ = 0;  // 1 x 1 white texture for flat quads
  GLuint batchTextures_[kTextureSlots] = {};
  int batchTextureCount_ = 0;
  std::vector<UiVertex> vertices_;
  std::size_t bufferCapacity_ = 0;  // vertices the GL buffer holds
  glm::vec4 clip_{0.0f};  // for the quads drawn next; set by Begin and SetClip
  int width_ = 1, height_ = 1;
  int drawCalls_ = 0;
  bool active_ = false;
  bool submit_ = true;  // this pass sends its batches to GL
};

}  // namespace engine
