// One frame's drawing, gathered on the CPU by RenderSystem and carried out by GlRenderer:
// the view, the light and shadow set-up, batches of instances, and the particles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Mesh;

// What one renderer hands the GPU: where it stands and how its material colours it. The
// colour and the switches travel with each instance, so renderers of one mesh draw together
// whatever their colours, lighting or shadow receiving.
struct InstanceData {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};   // RGBA; alpha is 1 for opaque materials
  glm::vec4 params{0.0f};  // x: lit (1 or 0), y: receives shadows (1 or 0); z, w unused
};

struct DrawBatch {
  const Mesh* mesh = nullptr;  // not owned: its renderers keep it alive this frame
  bool zWrite = true;
  std::size_t firstInstance = 0;  // into DrawList::instances
  int instanceCount = 0;
  // Opaque batches hold their shadow casters first: the first `casterCount` instances.
  int casterCount = 0;
  // See-through layers draw each mesh twice: depth alone, then the colour where the depth is
  // the nearest drawn (Pass::LayerColor). Other batches draw in one go.
  enum class Pass : std::uint8_t { Whole, LayerDepth, LayerColor };
  Pass pass = Pass::Whole;
  // Renderers joined into `mesh` and drawn as its one instance (a see-through layer's), else 0.
  int joined = 0;
};

struct ParticleInstance {
  glm::vec4 centerSize{0.0f};  // world centre and size across
  glm::vec4 color{1.0f};
};

struct DrawList {
  // view
  bool hasCamera = false;
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraRight{1, 0, 0};
  glm::vec3 cameraUp{0, 1, 0};
  glm::vec4 clearColor{0, 0, 0, 1};
  // light
  bool hasLight = false;
  glm::vec3 lightDirection{0, -1, 0};
  glm::vec3 lightColor{1.0f};
  glm::vec3 ambient{0.4f};
  int shadowMode = 0;  // 0 none, 1 hard, 2 soft
  float shadowStrength = 1.0f;
  float shadowBias = 0.003f;
  glm::mat4 lightViewProjection{1.0f};
  // geometry
  std::vector<InstanceData> instances;  // grouped by batch
  std::vector<DrawBatch> opaque;        // one per mesh (and depth-write switch)
  std::vector<DrawBatch> transparent;   // farthest first; neighbours of one mesh share a batch
  // The shadow pass draws depth only: each opaque batch's casters, which lead its instances.
  std::vector<DrawBatch> shadowCasters;
  std::vector<ParticleInstance> particles;
  int maxInstancesPerDraw = 1024;
  int shadowMapSize = 2048;  // px per side

  void Clear() {
    hasCamera = hasLight = false;
    clearColor = {0, 0, 0, 1};  // with no camera the frame is black, not the last one's sky
    shadowMode = 0;
    // instances keeps its length: the gathering sizes it and writes every entry, so the ones
    // it had are not made afresh each frame.
    opaque.clear();
    transparent.clear();
    shadowCasters.clear();
    particles.clear();
  }
};

}  // namespace engine
