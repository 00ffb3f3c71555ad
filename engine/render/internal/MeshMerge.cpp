// Joining placed meshes into one.
#include "engine/render/internal/MeshMerge.h"

#include <cstdint>

namespace engine {

void AppendPlaced(Mesh& into, const Mesh& part, const glm::mat4& model, bool normals) {
  // Taken before any vertex is added, since the part's indices count from its own first vertex:
  // with 24 vertices already in `into`, index 2 becomes 26.
  const auto first = static_cast<std::uint32_t>(into.vertices.size());
  const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(model)));
  for (const Vertex& v : part.vertices) {
    Vertex placed = v;
    placed.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
    if (normals) placed.normal = turn * v.normal;
    into.vertices.push_back(placed);
  }
  for (const std::uint32_t i : part.indices) into.indices.push_back(first + i);
}

}  // namespace engine
