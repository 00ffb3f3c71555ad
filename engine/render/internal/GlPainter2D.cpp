// Batched UI quads on GL ES 3.0.
#include "engine/render/internal/GlPainter2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Positions are in pixels with y growing upwards: on an 800 wide frame x = 400 becomes clip
// coordinate 0 and x = 800 becomes 1. The five locations must match the attribute numbers Init
// sets up.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in int aSlot;
layout(location = 4) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out int vSlot;
flat out highp vec4 vClip;
void main() {
  vUv = aUv;
  vColor = aColor;
  vSlot = aSlot;
  vClip = aClip;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The 16 samplers, the mask 15 and the threshold 16 are written out here, while DrawQuad builds
// the slot from kTextureSlots, so the two must change together.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in int vSlot;
flat in highp vec4 vClip;  // window pixels left, bottom, right, top whose centres it keeps
uniform sampler2D uTextures[16];
out vec4 fragColor;
vec4 Sample(int slot) {
  // Sampler arrays take constant indices only in GLSL ES 3.00.
  if (slot == 0) return texture(uTextures[0], vUv);
  if (slot == 1) return texture(uTextures[1], vUv);
  if (slot == 2) return texture(uTextures[2], vUv);
  if (slot == 3) return texture(uTextures[3], vUv);
  if (slot == 4) return texture(uTextures[4], vUv);
  if (slot == 5) return texture(uTextures[5], vUv);
  if (slot == 6) return texture(uTextures[6], vUv);
  if (slot == 7) return texture(uTextures[7], vUv);
  if (slot == 8) return texture(uTextures[8], vUv);
  if (slot == 9) return texture(uTextures[9], vUv);
  if (slot == 10) return texture(uTextures[10], vUv);
  if (slot == 11) return texture(uTextures[11], vUv);
  if (slot == 12) return texture(uTextures[12], vUv);
  if (slot == 13) return texture(uTextures[13], vUv);
  if (slot == 14) return texture(uTextures[14], vUv);
  return texture(uTextures[15], vUv);
}
void main() {
  highp vec2 c = gl_FragCoord.xy;
  if (c.x < vClip.x || c.x > vClip.z || c.y < vClip.y || c.y > vClip.w) discard;
  // Slots from 16 on are one-channel textures (glyphs): white ink, the texel's coverage.
  vec4 t = Sample(vSlot & 15);
  if (vSlot >= 16) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = t * vColor;
}
)";

// 16384 quads are 65536 vertices and 98304 indices; DrawQuad flushes before a batch can outgrow
// them.
constexpr std::size_t kMaxQuads = 16384;  // per draw; the index buffer is made for this many

// A quad's clip when none is set: every pixel of any frame.
constexpr glm::vec4 kNoClip{-1e9f, -1e9f, 1e9f, 1e9f};

}  // namespace

// Only the painter's own objects go here. Textures handed out by CreateTexture and
// CreateAlphaTexture belong to their callers, who release them through DestroyTexture.
GlPainter2D::~GlPainter2D() {
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The shaders are built first, so a failure returns before any texture or buffer is made.
bool GlPainter2D::Init() {
  if (!program_.Build("ui", kVertex, kFragment)) return false;
  const std::uint8_t white[4] = {255, 255, 255, 255};
  // Quads without a texture sample this single white texel, so their colour comes through
  // unchanged and they can share a batch with textured ones.
  white_ = CreateTexture(1, 1, white, false).id;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  // The integer form is needed because the shader reads `in int`; glVertexAttribPointer would
  // convert the value to float.
  glVertexAttribIPointer(3, 1, GL_INT, sizeof(UiVertex),
                         reinterpret_cast<void*>(offsetof(UiVertex, slot)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, clip)));
  std::vector<std::uint32_t> indices;
  indices.reserve(kMaxQuads * 6);
  // Each quad becomes two triangles sharing a diagonal: quad 1 gives 4, 5, 6 and 4, 6, 7. Corners
  // must therefore arrive in order around the quad.
  for (std::uint32_t q = 0; q < kMaxQuads; ++q) {
    const std::uint32_t b = q * 4;
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  // The element buffer binding is stored in the vertex array, so it is made while vao_ is bound,
  // and Flush needs to bind only vao_ to get the indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  // glUniform1i writes to the program in use. Sampler i reads texture unit i from here on, so
  // Flush only has to bind textures to units.
  program_.Use();
  for (int i = 0; i < kTextureSlots; ++i) {
    glUniform1i(program_.Uniform(("uTextures[" + std::to_string(i) + "]").c_str()), i);
  }
  return true;
}

// Tells whether queued quads still refer to the texture, in which case they must be drawn before
// it changes or goes.
bool GlPainter2D::InBatch(GLuint texture) const {
  return std::find(batchTextures_, batchTextures_ + batchTextureCount_, texture) !=
         batchTextures_ + batchTextureCount_;
}

TextureHandle GlPainter2D::CreateTexture(int width, int height, const std::uint8_t* rgba,
                                         bool smooth) {
  if (width <= 0 || height <= 0) {
    Log::Warning("painter: texture of " + std::to_string(width) + " x " +
                 std::to_string(height) + " refused");
    return {};
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows arrive top first and go in as GL's first rows, so v = 0 is the top row.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Only level 0 is uploaded, so the minifying filter has to be one without mipmaps; GL's default
  // would leave the texture incomplete.
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return {id, width, height};
}

TextureHandle GlPainter2D::CreateAlphaTexture(int width, int height, const std::uint8_t* alpha,
                                              bool smooth) {
  // Bad sizes go through CreateTexture for its warning and empty handle; it returns before
  // touching the null pixels.
  if (width <= 0 || height <= 0) return CreateTexture(width, height, nullptr, smooth);
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are packed one byte per texel: with GL's default alignment of 4, a row 5 wide would be
  // read as 8 bytes and the image would skew.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return {id, width, height, true};
}

// `alpha` points at the first texel to copy and `rowLength` is the source's full row in texels, so
// a 10 wide piece can come straight out of a 256 wide sheet.
void GlPainter2D::UpdateAlphaTexture(TextureHandle t, int x, int y, int width, int height,
                                     const std::uint8_t* alpha, int rowLength) {
  if (!t || !t.alphaOnly || x < 0 || y < 0 || width <= 0 || height <= 0 ||
      x + width > t.width || y + height > t.height || rowLength < width) {
    Log::Warning("painter: one-channel texture update outside the texture ignored");
    return;
  }
  // Quads already queued must show the old contents, so they are drawn before the upload.
  if (active_ && InBatch(t.id)) Flush();
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, alpha);
  // Unpack settings outlast the call; left set, this stride would garble the next upload of
  // another width.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlPainter2D::UpdateTexture(TextureHandle t, int x, int y, int width, int height,
                                const std::uint8_t* rgba) {
  if (!t || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t.width ||
      y + height > t.height) {
    Log::Warning("painter: texture update outside the texture ignored");
    return;
  }
  if (active_ && InBatch(t.id)) Flush();
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Queued quads hold only the texture's id, so they are drawn first. Copies of the handle are dead
// afterwards, and GL may give the id to a new texture.
void GlPainter2D::DestroyTexture(TextureHandle t) {
  if (!t) return;
  if (active_ && InBatch(t.id)) Flush();
  glDeleteTextures(1, &t.id);
}

void GlPainter2D::DrawQuad(const QuadCorners& quad, TextureHandle texture, const glm::vec4& color) {
  if (!active_) {
    Log::Warning("painter: quad drawn outside a frame's UI step ignored");
    return;
  }
  const GLuint id = texture ? texture.id : white_;
  // This comes before the slot search because Flush empties the texture list, which would leave a
  // slot found earlier pointing at nothing.
  if (vertices_.size() >= kMaxQuads * 4) Flush();
  int slot = static_cast<int>(
      std::find(batchTextures_, batchTextures_ + batchTextureCount_, id) - batchTextures_);
  // The search gives the count itself for a texture not yet in the batch. With all slots taken,
  // the batch is drawn and the texture starts the next one in slot 0.
  if (slot == batchTextureCount_) {
    if (batchTextureCount_ == kTextureSlots) {
      Flush();
      slot = 0;
    }
    batchTextures_[batchTextureCount_++] = id;
  }
  // A one-channel texture in slot 3 travels as 19; the shader gets 3 back from the mask and sees
  // from 19 >= 16 that it holds coverage.
  const int shaded = slot + (texture.alphaOnly ? kTextureSlots : 0);
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back({quad.position[i], quad.uv[i], color, shaded, clip_});
  }
}

// `rect` is x, y, width, height. A width of zero or less lifts the clip, whereas a height of zero
// or less hides everything. Quads already queued keep their own clip.
void GlPainter2D::SetClip(const glm::vec4& rect) {
  if (!active_) return;
  if (rect.z <= 0.0f) {
    clip_ = kNoClip;
    return;
  }
  // The pixels whose centres lie inside: each edge rounds to the nearest pixel boundary (cut
  // separately, position and size would each lose their fraction and shift the edges). The
  // quads carry their cut, so a clip change does not end the draw. Pixel centres lie half way
  // between boundaries, so edges drawn a quarter pixel inwards keep the same pixels as a
  // scissor box from (x0, y0) to (x1, y1), clear of any rounding.
  const float x0 = std::round(rect.x), y0 = std::round(rect.y);
  // With x = 10.4 and width 5.3 the edges round to 10 and 16, stored as 10.25 and 15.75, which
  // keeps the six centres 10.5 to 15.5. When both edges round to 10, left 10.25 exceeds right 9.75
  // and no pixel passes.
  const float x1 = std::max(x0, std::round(rect.x + rect.z));
  const float y1 = std::max(y0, std::round(rect.y + std::max(0.0f, rect.w)));
  clip_ = {x0 + 0.25f, y0 + 0.25f, x1 - 0.25f, y1 - 0.25f};
}

// Sizes are held to at least 1 because the shader divides by them. Without `submit` the frame's
// quads are batched and counted but not drawn.
void GlPainter2D::Begin(int screenWidth, int screenHeight, bool submit) {
  width_ = std::max(1, screenWidth);
  height_ = std::max(1, screenHeight);
  drawCalls_ = 0;
  vertices_.clear();
  batchTextureCount_ = 0;
  clip_ = kNoClip;
  active_ = true;
  submit_ = submit;
  if (!submit_) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  // End does not restore this state. The depth mask also governs glClear, so depth writes must be
  // switched on again before the next depth clear.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
  // where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The last batch must be flushed before submit_ is reset, or a counted frame would be drawn after
// all.
int GlPainter2D::End() {
  Flush();
  active_ = false;
  submit_ = true;
  return drawCalls_;
}

void GlPainter2D::Flush() {
  if (vertices_.empty()) return;
  if (!submit_) {
    // The same batches as a drawn frame, counted and dropped.
    ++drawCalls_;
    vertices_.clear();
    batchTextureCount_ = 0;
    return;
  }
  program_.Use();
  glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
  for (int i = 0; i < batchTextureCount_; ++i) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
    glBindTexture(GL_TEXTURE_2D, batchTextures_[i]);
  }
  // The create and update methods bind to whichever unit is active, so unit 0 is made current
  // again.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex));
  // Capacity counts vertices and at least doubles: needing 500 with room for 400 allocates 800.
  // Smaller batches reuse the storage.
  if (vertices_.size() > bufferCapacity_) {
    bufferCapacity_ = std::max(vertices_.size(), bufferCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(UiVertex)),
                 nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  // Four vertices make six indices, so 8 vertices draw 12; the null pointer is offset 0 in the
  // vertex array's index buffer.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_INT,
                 nullptr);
  glBindVertexArray(0);
  ++drawCalls_;
  vertices_.clear();
  batchTextureCount_ = 0;
}

}  // namespace engine
