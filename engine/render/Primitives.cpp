// Generators for the procedural meshes, with one shared copy per kind and detail.
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

using MeshCache = std::map<std::tuple<int, int, int, float>, std::shared_ptr<Mesh>>;

// One cache for all kinds: the key is (kind, detail, detail, size).
std::shared_ptr<Mesh> Cached(int kind, int a, int b, float f, const std::function<void(Mesh&)>& make) {
  static MeshCache cache;  // shared meshes live as long as the process
  auto& slot = cache[{kind, a, b, f}];
  if (!slot) {
    slot = std::make_shared<Mesh>();
    make(*slot);
  }
  return slot;
}

// The six faces of a cube as grids at the given coordinates, each point then moved by `shape`
// (which may round it and sets its normal).
void CubeFaces(Mesh& m, const std::vector<float>& coords,
               const std::function<void(Vertex&, const glm::vec3& faceNormal)>& shape) {
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const int n = static_cast<int>(coords.size());
  for (const glm::vec3& normal : normals) {
    const glm::vec3 helper = std::abs(normal.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 u = glm::cross(helper, normal);
    const glm::vec3 v = glm::cross(normal, u);
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < n; ++i) {
        Vertex vx;
        vx.position = normal * 0.5f + u * coords[i] + v * coords[j];
        vx.normal = normal;
        vx.uv = {coords[i] + 0.5f, 0.5f - coords[j]};
        shape(vx, normal);
        m.vertices.push_back(vx);
      }
    }
    m.StitchRows(first, n, n);
  }
}

// Rows of a surface of revolution around Y: each row is a radius and height, with the normal's
// horizontal and vertical parts.
struct Ring {
  float radius, y, normalRadial, normalY, v;
};
void Revolve(Mesh& m, const std::vector<Ring>& rings, int segments) {
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  for (const Ring& r : rings) {
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(a), sn = std::sin(a);
      Vertex v;
      v.position = {c * r.radius, r.y, sn * r.radius};
      v.normal = glm::normalize(glm::vec3(c * r.normalRadial, r.normalY, sn * r.normalRadial));
      v.uv = {static_cast<float>(s) / static_cast<float>(segments), r.v};
      m.vertices.push_back(v);
    }
  }
  m.StitchRows(first, static_cast<int>(rings.size()), segments + 1);
}

// A flat disc facing up (+1) or down (-1) at height y.
void Cap(Mesh& m, float y, float radius, float facing, int segments) {
  const auto centre = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.push_back({{std::cos(a) * radius, y, std::sin(a) * radius},
                          {0, facing, 0},
                          {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f}});
  }
  for (int s = 0; s < segments; ++s) {
    const auto a = centre + 1 + static_cast<std::uint32_t>(s);
    m.indices.insert(m.indices.end(), {centre, a, a + 1});
  }
}

std::vector<Ring> SphereRings(int rings, float from, float to, float yOffset) {
  std::vector<Ring> out;
  for (int i = 0; i <= rings; ++i) {
    const float phi = from + (to - from) * static_cast<float>(i) / static_cast<float>(rings);
    const float s = std::sin(phi), c = std::cos(phi);
    out.push_back({0.5f * s, yOffset + 0.5f * c, s, c, phi / glm::pi<float>()});
  }
  return out;
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Cube() {
  return Cached(0, 0, 0, 0, [](Mesh& m) {
    m.name = "Cube";
    CubeFaces(m, {-0.5f, 0.5f}, [](Vertex&, const glm::vec3&) {});
  });
}

std::shared_ptr<Mesh> Primitives::BevelledCube(float bevel, int steps) {
  bevel = std::clamp(bevel, 0.0f, 0.5f);
  steps = std::clamp(steps, 1, 16);
  return Cached(1, steps, 0, bevel, [bevel, steps](Mesh& m) {
    m.name = "BevelledCube";
    std::vector<float> coords;
    for (int i = 0; i <= steps; ++i) coords.push_back(-0.5f + bevel * static_cast<float>(i) / steps);
    for (int i = steps; i >= 0; --i) coords.push_back(0.5f - bevel * static_cast<float>(i) / steps);
    // Every surface point is pushed out from the inner box by the bevel: flat on the faces,
    // round along the edges and corners.
    const float inner = 0.5f - bevel;
    CubeFaces(m, coords, [inner, bevel](Vertex& v, const glm::vec3& faceNormal) {
      const glm::vec3 core = glm::clamp(v.position, glm::vec3(-inner), glm::vec3(inner));
      const glm::vec3 d = v.position - core;
      const float len = glm::length(d);
      if (len < 1e-6f) {
        v.normal = faceNormal;
        return;
      }
      v.normal = d / len;
      v.position = core + v.normal * bevel;
    });
  });
}

std::shared_ptr<Mesh> Primitives::Sphere(int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  return Cached(2, segments, rings, 0, [segments, rings](Mesh& m) {
    m.name = "Sphere";
    Revolve(m, SphereRings(rings, 0.0f, glm::pi<float>(), 0.0f), segments);
  });
}

std::shared_ptr<Mesh> Primitives::Cylinder(int segments) {
  segments = std::max(3, segments);
  return Cached(3, segments, 0, 0, [segments](Mesh& m) {
    m.name = "Cylinder";
    Revolve(m, {{0.5f, 1.0f, 1, 0, 0}, {0.5f, -1.0f, 1, 0, 1}}, segments);
    Cap(m, 1.0f, 0.5f, 1.0f, segments);
    Cap(m, -1.0f, 0.5f, -1.0f, segments);
  });
}

std::shared_ptr<Mesh> Primitives::Capsule(int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  return Cached(4, segments, rings, 0, [segments, rings](Mesh& m) {
    m.name = "Capsule";
    std::vector<Ring> all = SphereRings(rings, 0.0f, glm::half_pi<float>(), 0.5f);
    std::vector<Ring> lower = SphereRings(rings, glm::half_pi<float>(), glm::pi<float>(), -0.5f);
    all.insert(all.end(), lower.begin(), lower.end());  // the gap between them is the body
    for (Ring& r : all) r.v = (1.0f - r.y) * 0.5f;
    Revolve(m, all, segments);
  });
}

std::shared_ptr<Mesh> Primitives::Cone(int segments) {
  segments = std::max(3, segments);
  return Cached(5, segments, 0, 0, [segments](Mesh& m) {
    m.name = "Cone";
    // Side normals lean up by the slope: radius 0.5 over height 1.
    Revolve(m, {{0.0f, 0.5f, 1.0f, 0.5f, 0}, {0.5f, -0.5f, 1.0f, 0.5f, 1}}, segments);
    Cap(m, -0.5f, 0.5f, -1.0f, segments);
  });
}

std::shared_ptr<Mesh> Primitives::Plane() {
  return Cached(6, 0, 0, 0, [](Mesh& m) {
    m.name = "Plane";
    m.vertices = {{{-5, 0, -5}, {0, 1, 0}, {0, 1}},
                  {{5, 0, -5}, {0, 1, 0}, {1, 1}},
                  {{5, 0, 5}, {0, 1, 0}, {1, 0}},
                  {{-5, 0, 5}, {0, 1, 0}, {0, 0}}};
    m.indices = {0, 2, 1, 0, 3, 2};
  });
}

std::shared_ptr<Mesh> Primitives::Quad() {
  return Cached(7, 0, 0, 0, [](Mesh& m) {
    m.name = "Quad";
    m.vertices = {{{-0.5f, -0.5f, 0}, {0, 0, -1}, {0, 1}},
                  {{0.5f, -0.5f, 0}, {0, 0, -1}, {1, 1}},
                  {{0.5f, 0.5f, 0}, {0, 0, -1}, {1, 0}},
                  {{-0.5f, 0.5f, 0}, {0, 0, -1}, {0, 0}}};
    m.indices = {0, 2, 1, 0, 3, 2};
  });
}

}  // namespace engine
