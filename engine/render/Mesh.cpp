// Mesh identity and bounds.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
// Gives meshes ids from an atomic counter, starting at 1, and counts their edits in a version
// number that tells bounds when its cached box is out of date.
std::uint64_t NextMeshId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(NextMeshId()) {}

void Mesh::MarkChanged() { ++version_; }

const Bounds& Mesh::bounds() const {
  // Versions start at 1 and boundsVersion_ at 0, so the first call computes the box.
  if (boundsVersion_ != version_) {
    boundsVersion_ = version_;
    if (vertices.empty()) {
      bounds_ = {};
    } else {
      bounds_.min = bounds_.max = vertices[0].position;
      for (const Vertex& v : vertices) {
        bounds_.min = glm::min(bounds_.min, v.position);
        bounds_.max = glm::max(bounds_.max, v.position);
      }
    }
  }
  return bounds_;
}

void Mesh::StitchRows(std::uint32_t first, int rows, int width) {
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < width; ++c) {
      const std::uint32_t a = first + static_cast<std::uint32_t>(r * width + c);
      const std::uint32_t b = a + static_cast<std::uint32_t>(width);
      // Two triangles per cell: with first 0 and width 3, the first cell gives 0, 3, 4 and 0, 4,
      // 1.
      indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  }
}

}  // namespace engine
