// One frame's drawing, gathered on the CPU by RenderSystem and carried out by GlRenderer:
// the view, the light and shadow set-up, batches of instances, and the particles.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Mesh;
class Material;

struct DrawBatch {
  const Mesh* mesh = nullptr;          // not owned: its renderers keep it alive this frame
  const Material* material = nullptr;  // not owned, likewise
  bool receiveShadows = true;
  bool castShadows = true;
  std::size_t firstInstance = 0;  // into DrawList::instances
  int instanceCount = 0;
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
  std::vector<glm::mat4> instances;  // model matrices, grouped by batch
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> transparent;  // farthest first
  // The shadow pass draws depth only, so opaque batches of one mesh that cast shadows are
  // merged into one: the opaque batches are laid out by mesh to make their instances adjoin.
  std::vector<DrawBatch> shadowCasters;
  std::vector<ParticleInstance> particles;
  int maxInstancesPerDraw = 1024;
  int shadowMapSize = 2048;  // px per side

  void Clear() {
    hasCamera = hasLight = false;
    clearColor = {0, 0, 0, 1};  // with no camera the frame is black, not the last one's sky
    shadowMode = 0;
    instances.clear();
    opaque.clear();
    transparent.clear();
    shadowCasters.clear();
    particles.clear();
  }
};

}  // namespace engine
