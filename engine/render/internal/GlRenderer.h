// Carries out a DrawList on GL ES 3.0: the shadow map, the lit and unlit batches as instanced
// draws, the particles, and the UI painter after them. Internal to RenderSystem.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/internal/DrawList.h"
#include "engine/render/internal/GlPainter2D.h"
#include "engine/render/internal/GlProgram.h"

namespace engine {

class GlRenderer {
 public:
  // Null (with a log line) when the shaders do not build on this context.
  static std::unique_ptr<GlRenderer> Create(unsigned framebuffer);
  ~GlRenderer();

  // Draws into the width x height area whose bottom-left corner is (x, y) of the framebuffer;
  // an area that leaves part of the framebuffer out paints that part black.
  void Render(const DrawList& list, int width, int height, int x = 0, int y = 0);
  // With `submit` false the UI pass batches as usual but sends nothing to GL (a frame the
  // drawing policy skips).
  void BeginUi(int width, int height, bool submit = true) {
    painter_.Begin(width, height, submit);
  }
  int EndUi() { return painter_.End(); }
  GlPainter2D& painter() { return painter_; }
  // RGBA8, rows from the top, of the area whose bottom-left corner is (x, y).
  std::vector<std::uint8_t> ReadPixels(int width, int height, int x = 0, int y = 0) const;

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
    int lastUsed = 0;  // frame number
  };
  explicit GlRenderer(unsigned framebuffer) : framebuffer_(framebuffer) {}
  bool Init();
  GpuMesh& Upload(const Mesh& mesh);
  void FreeUnusedMeshes();
  void EnsureShadowMap(int size);
  void DrawBatches(const std::vector<DrawBatch>& batches, bool shadowPass);
  void DrawParticles(const DrawList& list);

  GLuint framebuffer_ = 0;  // not owned: the platform's
  GlProgram lit_, depth_, particles_;
  GlPainter2D painter_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;  // by Mesh::id
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;  // instances
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  GLuint particleVao_ = 0, particleQuad_ = 0, particleInstances_ = 0;
  std::size_t particleCapacity_ = 0;
  int frame_ = 0;
  int currentMaxInstances_ = 1024;
};

}  // namespace engine
