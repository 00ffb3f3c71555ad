// The GL ES 3.0 forward renderer: shaders, mesh buffers, the shadow map and the draws.
//
// Sections: shaders | set-up | meshes | frame | shadow map | particles | read-back
#include "engine/render/internal/GlRenderer.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// --- shaders ---

// Vertex attributes: 0 position, 1 normal, 2 uv; 3 to 6 the instance's model matrix, 7 its
// colour, 8 its switches (x lit, y receives shadows).
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParams;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec4 vShadowPosition;
flat out vec4 vColor;
flat out vec4 vParams;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vShadowPosition = uLightViewProjection * world;
  vColor = aColor;
  vParams = aParams;
  gl_Position = uViewProjection * world;
}
)";

// Lightness() gives 1 for fully lit and 0 for fully shadowed, and a point outside the shadow map
// counts as lit. The light direction is the way the light travels, hence the minus sign, and
// surfaces facing away skip the shadow lookup. With ambient 0.2, light 1, facing 0.5, shadow
// strength 0.6 and lightness 0, mix gives 0.4 and the colour is scaled by 0.2 + 1 * 0.5 * 0.4 =
// 0.4.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec4 vShadowPosition;
flat in vec4 vColor;
flat in vec4 vParams;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadowMode;       // 0 none, 1 hard, 2 soft
uniform float uShadowStrength;
uniform float uShadowBias;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float Lightness() {
  if (uShadowMode == 0 || vParams.y < 0.5) return 1.0;
  vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  p.z -= uShadowBias;
  if (uShadowMode == 1) return texture(uShadowMap, p);
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z));
  return sum / 9.0;
}

void main() {
  if (vParams.x < 0.5) {
    fragColor = vColor;
    return;
  }
  vec3 n = normalize(vNormal);
  float facing = max(dot(n, -uLightDirection), 0.0);
  float lightness = facing > 0.0 ? mix(1.0, Lightness(), uShadowStrength) : 1.0;
  fragColor = vec4(vColor.rgb * (uAmbient + uLightColor * facing * lightness), vColor.a);
}
)";

// Takes its position and model columns from the same attribute slots as the lit shader, so one
// vertex array and one instance layout serve both passes.
constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// The shadow framebuffer has no colour attachment, so there is nothing to output; depth is written
// without the shader's help.
constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Particles: a unit quad (0) spread by the instance's centre and size (1) and coloured (2).
constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner * 2.0;
  vColor = aColor;
  vec3 world = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCenterSize.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// vCorner runs from -1 to 1 across the quad, so length 1 is the circle touching its edges. Alpha
// is full up to 0.6 and gone at 1; at 0.8 smoothstep gives 0.5 and alpha is halved. Nearly clear
// pixels, the quad's corners among them, are discarded.
constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float a = vColor.a * (1.0 - smoothstep(0.6, 1.0, length(vCorner)));
  if (a < 0.01) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

// About ten seconds at 60 frames a second. A mesh that comes back later is simply uploaded again.
constexpr int kUnusedMeshFrames = 600;  // a mesh not drawn for this long leaves the GPU

// An instance is six vec4 attributes from 3 on: four matrix columns, the colour, the switches.
constexpr GLuint kFirstInstanceAttribute = 3;
// 96 bytes / 16 = 6, so the instance data fills attributes 3 to 8. A field added to InstanceData
// has to keep to whole vec4s and needs a matching shader input.
constexpr GLuint kInstanceAttributes = sizeof(InstanceData) / sizeof(glm::vec4);
static_assert(sizeof(InstanceData) == 6 * sizeof(glm::vec4), "instance attributes are vec4s");

}  // namespace

// --- set-up ---

std::unique_ptr<GlRenderer> GlRenderer::Create(unsigned framebuffer) {
  // The constructor is private, which std::make_unique could not reach. It only stores the
  // framebuffer; the renderer's own GL objects are made in Init, so on failure the destructor
  // frees whatever Init got as far as making.
  std::unique_ptr<GlRenderer> r(new GlRenderer(framebuffer));
  if (!r->Init()) {
    Log::Error("renderer: the GL ES 3.0 renderer could not start; nothing will be drawn");
    return nullptr;
  }
  return r;
}

// Needs a current GL context. The || chain stops at the first program that fails, before any
// buffer is made here.
bool GlRenderer::Init() {
  if (!lit_.Build("lit", kLitVertex, kLitFragment) ||
      !depth_.Build("depth", kDepthVertex, kDepthFragment) ||
      !particles_.Build("particles", kParticleVertex, kParticleFragment) || !painter_.Init()) {
    return false;
  }
  // Only the name is made; Render gives the buffer its storage once there are instances.
  glGenBuffers(1, &instanceBuffer_);

  // Two triangles with corners at half a unit, so an instance's size is the full width of its
  // quad.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleQuad_);
  glGenBuffers(1, &particleInstances_);
  glBindVertexArray(particleVao_);
  // glVertexAttribPointer records whichever array buffer is bound at that moment. The corners must
  // therefore be described while particleQuad_ is bound, and the instance fields after
  // particleInstances_ replaces it.
  glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
  // A divisor of 1 steps the attribute once per instance, so all six corners of a quad share one
  // particle's centre, size and colour.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                        reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  // An error flag raised earlier and not yet read also makes this false, not just one from the
  // calls above.
  return glGetError() == GL_NO_ERROR;
}

// The GL context must still be current here. The programs and the painter are members, so their
// destructors run after this body.
GlRenderer::~GlRenderer() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (particleQuad_) glDeleteBuffers(1, &particleQuad_);
  if (particleInstances_) glDeleteBuffers(1, &particleInstances_);
}

// --- meshes ---

GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
  // A new id gets an entry with every name 0, which is how the tests below know it has no GL
  // objects yet. References into an unordered_map survive later insertions, so the returned one
  // holds until the entry is erased.
  GpuMesh& g = meshes_[mesh.id()];
  // Stamped before the early return; otherwise a mesh that never changes would age out while still
  // being drawn.
  g.lastUsed = frame_;
  // A changed version falls through and refills the existing buffers, keeping their names.
  if (g.vao && g.version == mesh.version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  // The vertex array records the attribute set-up and the index buffer binding, so it has to be
  // bound before both.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // Only enabled here, without a pointer: DrawBatches sets the pointers, since their offset
  // changes with each draw.
  for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + kInstanceAttributes; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  // Four bytes per index, to match the GL_UNSIGNED_INT in DrawBatches.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * 4),
               mesh.indices.data(), GL_STATIC_DRAW);
  // The vertex array is unbound while the index buffer is still bound; unbinding the index buffer
  // first would detach it from the mesh.
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(mesh.indices.size());
  g.version = mesh.version();
  return g;
}

void GlRenderer::FreeUnusedMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // In frame 700 a mesh last used in frame 99 is 601 frames old and goes, while one from frame
    // 100 stays. Drawing into the shadow map counts as use too, because both passes go through
    // Upload.
    if (frame_ - it->second.lastUsed > kUnusedMeshFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // erase returns the next entry, so the loop must not advance the iterator as well.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// --- frame ---

void GlRenderer::DrawBatches(const std::vector<DrawBatch>& batches, bool shadowPass) {
  for (const DrawBatch& b : batches) {
    // Skipped before Upload, so an empty batch neither uploads its mesh nor keeps it alive.
    if (b.instanceCount <= 0) continue;
    GpuMesh& g = Upload(*b.mesh);
    // The shadow pass keeps the depth mask that Render set for it. In the main pass both masks are
    // set for each batch, so nothing carries over from the one before.
    if (!shadowPass) {
      glDepthMask(b.zWrite ? GL_TRUE : GL_FALSE);
      // A LayerDepth batch writes no colour. What it leaves, if zWrite is on, is depth, which
      // later batches are tested against.
      const GLboolean colour = b.pass == DrawBatch::Pass::LayerDepth ? GL_FALSE : GL_TRUE;
      glColorMask(colour, colour, colour, colour);
    }
    glBindVertexArray(g.vao);
    // Upload may have left a mesh's own vertex buffer bound, and the pointers below must refer to
    // the instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // With a limit of 1024, 2500 instances go out as 1024, 1024 and 452. The limit must be above
    // zero or the loop would not advance.
    for (int done = 0; done < b.instanceCount; done += currentMaxInstances_) {
      const int count = std::min(currentMaxInstances_, b.instanceCount - done);
      // GL ES 3.0 has no base-instance draw, so the start is moved through the attribute pointers
      // instead. First instance 10 with 1024 done gives 1034 * 96 = 99264 bytes, and each
      // following attribute lies 16 bytes further on.
      const std::size_t first =
          (b.firstInstance + static_cast<std::size_t>(done)) * sizeof(InstanceData);
      for (GLuint a = 0; a < kInstanceAttributes; ++a) {
        glVertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE,
                              sizeof(InstanceData),
                              reinterpret_cast<void*>(first + a * sizeof(glm::vec4)));
      }
      glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
    }
  }
  glBindVertexArray(0);
}

// All instances are uploaded once and shared by the passes, which run in a fixed order: shadow
// map, clear, opaque, transparent, particles. The lit pass samples the map drawn just before it,
// and blended things need the opaque depth and colour already in place.
void GlRenderer::Render(const DrawList& l, int width, int height, int x, int y) {
  ++frame_;
  currentMaxInstances_ = l.maxInstancesPerDraw;

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Grows at least twofold, so a slowly rising count does not reallocate every frame: a capacity
  // of 100 becomes 200 for 120 instances, and 500 for 500. The old contents are dropped, which is
  // fine as the whole list is written next.
  if (l.instances.size() > instanceCapacity_) {
    instanceCapacity_ = std::max(l.instances.size(), instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                 GL_STREAM_DRAW);
  }
  if (!l.instances.empty()) {
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(l.instances.size() * sizeof(InstanceData)),
                    l.instances.data());
  }

  // Other drawing, such as the UI, shares this context, so the state is set afresh each frame. The
  // scissor has to be off before the shadow map is cleared, because it limits glClear.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so geometry drawn again over its own depth still shows.
  glDepthFunc(GL_LEQUAL);

  // --- shadow map ---
  if (l.shadowMode != 0) {
    EnsureShadowMap(l.shadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // glClear leaves depth untouched while the depth mask is off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the casters' stored depth away from the light, more on steep slopes, so that surfaces
    // do not shadow themselves. It adds to uShadowBias in the lit shader.
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(l.lightViewProjection));
    DrawBatches(l.shadowCasters, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(x, y, width, height);
  // Set again because the shadow block, which also sets it, may have been skipped.
  glDepthMask(GL_TRUE);
  if (x != 0 || y != 0) {
    // The window's bars either side of the game: black, and the scene's colour only inside.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // glClear ignores the viewport, so this blackens the whole framebuffer; the scissor then
    // confines the scene's clear to the game area.
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
  }
  glClearColor(l.clearColor.x, l.clearColor.y, l.clearColor.z, l.clearColor.w);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);  // the viewport keeps everything after inside the area
  // Without a camera the frame is just the clear colour, but old meshes must still be aged out.
  if (!l.hasCamera) {
    FreeUnusedMeshes();
    return;
  }

  lit_.Use();
  glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(l.viewProjection));
  glUniformMatrix4fv(lit_.Uniform("uLightViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(l.lightViewProjection));
  // A black light leaves only the ambient term in the lit shader.
  const glm::vec3 lightColor = l.hasLight ? l.lightColor : glm::vec3(0.0f);
  glUniform3fv(lit_.Uniform("uLightDirection"), 1, glm::value_ptr(l.lightDirection));
  glUniform3fv(lit_.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(lit_.Uniform("uAmbient"), 1, glm::value_ptr(l.ambient));
  glUniform1f(lit_.Uniform("uShadowStrength"), l.shadowStrength);
  glUniform1f(lit_.Uniform("uShadowBias"), l.shadowBias);
  glUniform1i(lit_.Uniform("uShadowMode"), l.shadowMode);
  // The distance between neighbouring taps: 1 / 2048 for a map 2048 wide. The size is 0 until the
  // first frame with shadows, hence the guard.
  glUniform1f(lit_.Uniform("uShadowTexel"), shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
  // The sampler takes the number of a texture unit, not a texture name; 1 matches GL_TEXTURE1
  // below.
  glUniform1i(lit_.Uniform("uShadowMap"), 1);
  glActiveTexture(GL_TEXTURE1);
  // With shadows off nothing is bound, and the shader returns before it samples the map.
  glBindTexture(GL_TEXTURE_2D, l.shadowMode != 0 ? shadowTexture_ : 0);
  if (l.shadowMode != 0) {
    // Hard shadows take one nearest tap, soft ones filtered taps.
    const GLint filter = l.shadowMode == 2 ? GL_LINEAR : GL_NEAREST;
    // This changes the texture bound to the active unit, so it must come while unit 1 is still
    // active.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }
  glActiveTexture(GL_TEXTURE0);

  DrawBatches(l.opaque, false);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1 gives
  // 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  DrawBatches(l.transparent, false);
  // The last batch may have been a LayerDepth one, which leaves colour writes off; the particles
  // and the next frame's clear need them on.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  DrawParticles(l);
  // Particles and batches without zWrite leave the depth mask off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Unbinds the shadow map, so it is not left on a sampling unit when it is next drawn into, and
  // makes unit 0 active again for whoever binds textures next.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  FreeUnusedMeshes();
}

// --- shadow map ---

void GlRenderer::EnsureShadowMap(int size) {
  // Costs nothing while the size stays the same. A new size reallocates the storage under the same
  // texture and framebuffer names.
  if (shadowFbo_ && shadowSize_ == size) return;
  if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  shadowSize_ = size;
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Makes a lookup return the result of a comparison instead of a depth, which sampler2DShadow
  // requires. With GL_LEQUAL the result is 1, lit, where the point is no further from the light
  // than the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  // Soft taps at the border can fall one texel outside the map; clamping gives them the edge texel
  // instead of the opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const GLenum none = GL_NONE;
  // The framebuffer has depth only, so its colour output and read source are both turned off.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Warning("renderer: the shadow map framebuffer is incomplete");
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

// --- particles ---

void GlRenderer::DrawParticles(const DrawList& l) {
  // Relies on Render for the blend state and a full colour mask. Returning here leaves the depth
  // mask as the last batch set it, and Render resets that afterwards.
  if (l.particles.empty()) return;
  // Particles are hidden by the scene but do not write depth, so one particle's soft edge cannot
  // cut a hole in another drawn later.
  glDepthMask(GL_FALSE);
  particles_.Use();
  glUniformMatrix4fv(particles_.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(l.viewProjection));
  glUniform3fv(particles_.Uniform("uRight"), 1, glm::value_ptr(l.cameraRight));
  glUniform3fv(particles_.Uniform("uUp"), 1, glm::value_ptr(l.cameraUp));
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  const auto bytes = static_cast<GLsizeiptr>(l.particles.size() * sizeof(ParticleInstance));
  // Grows the way the instance buffer does: to twice the old capacity, or to the count if that is
  // larger.
  if (l.particles.size() > particleCapacity_) {
    particleCapacity_ = std::max(l.particles.size(), particleCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(particleCapacity_ * sizeof(ParticleInstance)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, l.particles.data());
  glBindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(l.particles.size()));
  glBindVertexArray(0);
}

// --- read-back ---

std::vector<std::uint8_t> GlRenderer::ReadPixels(int width, int height, int x, int y) const {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // Rows are packed without padding, to match the buffer's size. The setting stays in the context
  // after the call.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads from the bottom row up; images are stored top row first.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> line(row);
  // Swaps rows from the outside in. With height 5, rows 0 and 4 and rows 1 and 3 change places,
  // and the middle row stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
    std::memcpy(line.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, line.data(), row);
  }
  return pixels;
}

}  // namespace engine
