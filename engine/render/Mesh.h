// Triangles with positions, normals and texture coordinates, shared by every renderer that
// shows them. The renderer uploads a mesh once and again only after MarkChanged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
};

class RenderSystem;

class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string meshName);

  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle, into vertices

  // Unique over the process, so caches never mistake a new mesh for a freed one.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  // Call after editing vertices or indices.
  void MarkChanged();
  const Bounds& bounds() const;  // local, computed on demand
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  // Joins rows of vertices (each `width` long, stored one after another from `first`) into
  // triangles: how grids, rings and lathed shapes are closed.
  void StitchRows(std::uint32_t first, int rows, int width);

 private:
  friend class RenderSystem;
  // The batch this mesh draws in during a gathering (one for each depth-write switch), valid
  // while the stamp is that gathering's: the renderer finds it without a table.
  mutable std::uint64_t gatherStamp_[2] = {0, 0};
  mutable int gatherBatch_[2] = {0, 0};
  std::uint64_t id_ = 0;
  std::uint64_t version_ = 1;
  mutable std::uint64_t boundsVersion_ = 0;
  mutable Bounds bounds_;
};

}  // namespace engine
