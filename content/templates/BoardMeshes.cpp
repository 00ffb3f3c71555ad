// Generators of the board's own meshes, each cached by its kind and size for the process.
#include "content/templates/BoardMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace content {
namespace {

using engine::Mesh;
using engine::Vertex;

using BoardMeshKey = std::tuple<int, float, float, float, float, float, float, float, int>;

// Runs `make` only on the first request for a key and hands out the same mesh from then on, so a
// change to a returned mesh reaches every part that uses it. The key must hold the kind and every
// value `make` depends on, or two different shapes would share one mesh. The map has no lock, so
// calls must not overlap on different threads.
std::shared_ptr<Mesh> Cached(const BoardMeshKey& key, const std::function<void(Mesh&)>& make) {
  // Shared meshes live with the process.
  static std::map<BoardMeshKey, std::shared_ptr<Mesh>> cache;
  // For a new key the lookup inserts a null pointer, which the test below takes as "not built
  // yet".
  auto& slot = cache[key];
  if (!slot) {
    slot = std::make_shared<Mesh>();
    make(*slot);
  }
  return slot;
}

// One flat triangle with its own vertices; its normal points away from `inside`, so facets
// of a convex shape face out whatever order the corners come in.
void BoardFacet(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& inside) {
  glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // Corners that coincide or lie on one line give a cross product of almost no length; dividing by
  // it would put invalid normals into the mesh.
  if (len < 1e-8f) return;
  n /= len;
  // Compares the normal with the direction from `inside` to the triangle's centre and flips it
  // when the two point opposite ways.
  if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) n = -n;
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  for (const glm::vec3& p : {a, b, c}) {
    Vertex v;
    v.position = p;
    v.normal = n;
    v.uv = {p.x + 0.5f, p.z + 0.5f};
    m.vertices.push_back(v);
  }
  m.indices.insert(m.indices.end(), {first, first + 1, first + 2});
}

// Coordinates across one face axis of half-extent `half`: dense along the rounded rims.
std::vector<float> RimCoords(float half, float bevel, int steps) {
  // Gives 2 * (steps + 1) values in rising order. Half 0.5, bevel 0.1 and 2 steps give -0.5,
  // -0.45, -0.4, 0.4, 0.45, 0.5; the flat middle is the single wide gap. A zero bevel only repeats
  // the two ends.
  std::vector<float> out;
  for (int i = 0; i <= steps; ++i) {
    out.push_back(-half + bevel * static_cast<float>(i) / static_cast<float>(steps));
  }
  for (int i = steps; i >= 0; --i) {
    out.push_back(half - bevel * static_cast<float>(i) / static_cast<float>(steps));
  }
  return out;
}

}  // namespace

std::shared_ptr<Mesh> BoardMeshes::RoundedBox(const glm::vec3& size, float bevel,
                                              const glm::vec3& offset, int steps) {
  // Keeps each half-extent above zero, because the texture coordinates below divide by it.
  const glm::vec3 half = glm::max(size * 0.5f, glm::vec3(1e-4f));
  // A bevel larger than the smallest half-extent would turn the inner box inside out and make its
  // clamp range invalid.
  bevel = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}));
  steps = std::clamp(steps, 1, 8);
  // Built after the clamps, so requests for 8 and 20 steps share one mesh.
  const BoardMeshKey key{0, size.x, size.y, size.z, bevel, offset.x, offset.y, offset.z, steps};
  return Cached(key, [&](Mesh& m) {
    m.name = "RoundedBox";
    const glm::vec3 inner = half - glm::vec3(bevel);
    for (int axis = 0; axis < 3; ++axis) {
      for (const float sign : {1.0f, -1.0f}) {
        // The other two axes in cyclic order: for axis 1 (Y) they are 2 (Z) and 0 (X).
        const int ua = (axis + 1) % 3;
        const int va = (axis + 2) % 3;
        const std::vector<float> us = RimCoords(half[ua], bevel, steps);
        const std::vector<float> vs = RimCoords(half[va], bevel, steps);
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (const float v : vs) {
          for (const float u : us) {
            glm::vec3 p(0.0f);
            p[axis] = sign * half[axis];
            p[ua] = u;
            p[va] = v;
            glm::vec3 faceNormal(0.0f);
            faceNormal[axis] = sign;
            // Every point is pushed out from the inner box by the bevel: flat on the faces,
            // round along the edges and corners.
            const glm::vec3 core = glm::clamp(p, -inner, inner);
            // With half-extents 0.5 and bevel 0.1, the edge point (0.5, 0.5, 0) has its core at
            // (0.4, 0.4, 0), so the normal is (0.707, 0.707, 0) and the point moves in to about
            // (0.471, 0.471, 0).
            const glm::vec3 d = p - core;
            const float len = glm::length(d);
            Vertex vx;
            // With no bevel the point is its own core and has no direction, so the face's normal
            // is used and the box keeps sharp edges.
            vx.normal = len < 1e-6f ? faceNormal : d / len;
            vx.position = (len < 1e-6f ? p : core + vx.normal * bevel) + offset;
            vx.uv = {(u / half[ua]) * 0.5f + 0.5f, (v / half[va]) * 0.5f + 0.5f};
            m.vertices.push_back(vx);
          }
        }
        m.StitchRows(first, static_cast<int>(vs.size()), static_cast<int>(us.size()));
      }
    }
  });
}

std::shared_ptr<Mesh> BoardMeshes::Torus(float radius, float tube, int segments, int sides) {
  segments = std::max(3, segments);
  sides = std::max(3, sides);
  // Packs both counts into one number: 40 and 12 give 40012. `sides` must stay below 1000, or two
  // different pairs could give the same key.
  const BoardMeshKey key{1, radius, tube, 0, 0, 0, 0, 0, segments * 1000 + sides};
  return Cached(key, [&](Mesh& m) {
    m.name = "Torus";
    const float tau = glm::two_pi<float>();
    // Both loops include the end value, so the first row and column are repeated at the seam and
    // the texture coordinates reach 1 there instead of jumping back to 0.
    for (int s = 0; s <= sides; ++s) {
      const float b = tau * static_cast<float>(s) / static_cast<float>(sides);
      for (int g = 0; g <= segments; ++g) {
        const float a = tau * static_cast<float>(g) / static_cast<float>(segments);
        const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
        // `out` and up are perpendicular unit vectors, so this mix already has length 1 and also
        // serves as the direction from the tube's middle to its surface.
        const glm::vec3 normal = out * std::cos(b) + glm::vec3(0, 1, 0) * std::sin(b);
        Vertex v;
        v.position = out * radius + normal * tube;
        v.normal = normal;
        v.uv = {static_cast<float>(g) / static_cast<float>(segments),
                static_cast<float>(s) / static_cast<float>(sides)};
        m.vertices.push_back(v);
      }
    }
    m.StitchRows(0, sides + 1, segments + 1);
  });
}

std::shared_ptr<Mesh> BoardMeshes::Gem() {
  return Cached(BoardMeshKey{2, 0, 0, 0, 0, 0, 0, 0, 0}, [](Mesh& m) {
    m.name = "Gem";
    constexpr int kSides = 8;
    const float tau = glm::two_pi<float>();
    // Any point within the convex gem would do; BoardFacet only uses it to tell outward from
    // inward.
    const glm::vec3 inside(0.0f, 0.05f, 0.0f);
    const float tableY = 0.5f, girdleY = 0.18f, tipY = -0.5f;
    std::array<glm::vec3, kSides> table{}, girdle{};
    for (int i = 0; i < kSides; ++i) {
      const float a = tau * static_cast<float>(i) / kSides;
      // The table's corners sit between the girdle's, so the crown breaks into kites.
      const float t = a + tau / (2.0f * kSides);
      girdle[static_cast<std::size_t>(i)] = {0.5f * std::cos(a), girdleY, 0.5f * std::sin(a)};
      table[static_cast<std::size_t>(i)] = {0.3f * std::cos(t), tableY, 0.3f * std::sin(t)};
    }
    const glm::vec3 tableCentre(0.0f, tableY, 0.0f), tip(0.0f, tipY, 0.0f);
    for (std::size_t i = 0; i < kSides; ++i) {
      // Wraps the last side back to corner 0, which closes the ring.
      const std::size_t n = (i + 1) % kSides;
      BoardFacet(m, tableCentre, table[i], table[n], inside);
      BoardFacet(m, table[i], girdle[n], table[n], inside);   // crown star facet
      BoardFacet(m, table[i], girdle[i], girdle[n], inside);  // crown bezel facet
      BoardFacet(m, girdle[i], girdle[n], tip, inside);       // pavilion
    }
  });
}

std::shared_ptr<Mesh> BoardMeshes::Rock() {
  return Cached(BoardMeshKey{3, 0, 0, 0, 0, 0, 0, 0, 0}, [](Mesh& m) {
    m.name = "Rock";
    // A lumpy ring of corners over a flat base: convex, so every facet faces out.
    constexpr int kSides = 7;
    const float tau = glm::two_pi<float>();
    const std::array<float, kSides> lump{1.0f, 0.86f, 0.97f, 0.8f, 0.93f, 0.84f, 0.95f};
    std::array<glm::vec3, kSides> base{}, waist{}, shoulder{};
    for (std::size_t i = 0; i < kSides; ++i) {
      const float a = tau * static_cast<float>(i) / kSides;
      // Lumps of 0.8 to 1 only pull corners in, so no radius exceeds 0.5.
      const float r = 0.5f * lump[i];
      const float w = a + tau / (2.0f * kSides);
      base[i] = {0.85f * r * std::cos(a), 0.0f, 0.85f * r * std::sin(a)};
      // Heights read the lump table at a shifted index, so a corner's height does not follow its
      // radius: corner 0 has the full radius 0.5 but a height of 0.32 * 0.8 = 0.256.
      waist[i] = {r * std::cos(w), 0.32f * lump[(i + 3) % kSides], r * std::sin(w)};
      shoulder[i] = {0.55f * r * std::cos(a), 0.62f + 0.08f * lump[(i + 5) % kSides],
                     0.55f * r * std::sin(a)};
    }
    // The peak sits slightly off centre and above the shoulder, whose heights run from 0.684 to
    // 0.7.
    const glm::vec3 top(0.06f, 0.78f, -0.04f), bottom(0.0f, 0.0f, 0.0f);
    const glm::vec3 inside(0.0f, 0.35f, 0.0f);
    for (std::size_t i = 0; i < kSides; ++i) {
      const std::size_t n = (i + 1) % kSides;
      // The reference point lies above the base, so these facets face down.
      BoardFacet(m, bottom, base[i], base[n], glm::vec3(0.0f, 1.0f, 0.0f));
      // Each band between two rings is a strip of four-cornered patches, split into two triangles
      // per side.
      BoardFacet(m, base[i], base[n], waist[i], inside);
      BoardFacet(m, base[n], waist[n], waist[i], inside);
      BoardFacet(m, waist[i], waist[n], shoulder[n], inside);
      BoardFacet(m, waist[i], shoulder[n], shoulder[i], inside);
      BoardFacet(m, shoulder[i], shoulder[n], top, inside);
    }
  });
}

}  // namespace content
