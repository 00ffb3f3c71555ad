// The procedural meshes of the board and the pieces that the engine's primitives do not have:
// boxes with true-size rounded edges, rings, the faceted gem and the boulder. One shared mesh
// per kind and size, so identical parts batch.
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/render/Mesh.h"

namespace content {

class BoardMeshes {
 public:
  BoardMeshes() = delete;

  // A box of `size` whose edges are rounded by `bevel` world units in `steps` facets, moved by
  // `offset` from its object's origin. Unlike a scaled bevelled cube the rounding stays even.
  static std::shared_ptr<engine::Mesh> RoundedBox(const glm::vec3& size, float bevel,
                                                  const glm::vec3& offset = glm::vec3(0.0f),
                                                  int steps = 3);
  // A ring lying flat (around +Y): `radius` to the middle of its tube, `tube` the tube's
  // radius.
  static std::shared_ptr<engine::Mesh> Torus(float radius, float tube, int segments = 40,
                                             int sides = 12);
  // An eight-sided cut gem 1 high and 1 across, point down, flat facets.
  static std::shared_ptr<engine::Mesh> Gem();
  // A faceted boulder about 1 across, its flat base at y = 0.
  static std::shared_ptr<engine::Mesh> Rock();
};

}  // namespace content
