// Generators of the scenery's, the ground's and the rain's meshes, cached for the process.
#include "content/scenery/SceneryMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"

namespace content {
namespace {

using engine::Mesh;
using engine::RandomSource;
using engine::Vertex;

// kind, seed, count, and four sizes
using SceneryMeshKey = std::tuple<int, std::uint64_t, int, float, float, float, float, float>;

// Looks `key` up and runs `make` only the first time it is seen. A hit ignores `make`, so the key
// must hold every value that shapes the mesh, or two different shapes would share one. Its first
// number keeps the kinds apart: 0 frustum, 1 patches, 2 cracks, 3 blades, 4 streaks, 5 merged. A
// new kind needs a number of its own.
std::shared_ptr<Mesh> Cached(const SceneryMeshKey& key, const char* name,
                             const std::function<void(Mesh&)>& make) {
  // Shared meshes live with the process.
  static std::map<SceneryMeshKey, std::shared_ptr<Mesh>> cache;
  // A new key gets an empty pointer here, which the test below takes as not yet built.
  auto& slot = cache[key];
  if (!slot) {
    slot = std::make_shared<Mesh>(name);
    make(*slot);
  }
  return slot;
}

// Appends one vertex and returns its index, from which the callers build their triangles. The uv
// is the position seen from above, so points on one upright line share it.
std::uint32_t Push(Mesh& m, const glm::vec3& p, const glm::vec3& normal) {
  Vertex v;
  v.position = p;
  v.normal = normal;
  v.uv = {p.x, p.z};
  m.vertices.push_back(v);
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A flat triangle with its own vertices and its face normal turned towards `outward`.
void Facet(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
           const glm::vec3& outward) {
  glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // The length is twice the triangle's area; a triangle with next to none has no usable normal,
  // and dividing by it would spoil the vertices, so it adds nothing.
  if (len < 1e-9f) return;
  n /= len;
  // Only the normal turns; the corners keep the order the caller gave.
  if (glm::dot(n, outward) < 0.0f) n = -n;
  const std::uint32_t i = Push(m, a, n);
  Push(m, b, n);
  Push(m, c, n);
  m.indices.insert(m.indices.end(), {i, i + 1, i + 2});
}

// A flat quad facing up from four corners in order around it.
void UpQuad(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
            const glm::vec3& d) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const std::uint32_t i = Push(m, a, up);
  Push(m, b, up);
  Push(m, c, up);
  Push(m, d, up);
  // Two triangles sharing the diagonal from a to c, so the corners must come in order around the
  // quad; a crossed order would fold it.
  m.indices.insert(m.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

// A thin upright box between `bottom` and `top`, `width` across.
void Stick(Mesh& m, const glm::vec3& bottom, const glm::vec3& top, float width) {
  // Builds the four sides only, without caps: 8 triangles with 24 vertices of their own.
  const float h = width * 0.5f;
  const glm::vec3 corners[4] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
  for (int k = 0; k < 4; ++k) {
    const glm::vec3 a = bottom + corners[k], b = bottom + corners[(k + 1) % 4];
    const glm::vec3 c = top + corners[(k + 1) % 4], d = top + corners[k];
    // The middle of the side's edge as seen from the box's axis; for the first side (0, 0, -h),
    // which faces -z.
    const glm::vec3 out = (corners[k] + corners[(k + 1) % 4]) * 0.5f;
    Facet(m, a, b, c, out);
    Facet(m, a, c, d, out);
  }
}

}  // namespace

std::shared_ptr<Mesh> SceneryMeshes::Frustum(float topRadius, int sides) {
  // Clamped before the key is made, so 0.8 and 0.5 share one mesh. The base's radius is 0.5, so
  // that limit gives straight sides, and fewer than 3 sides would enclose nothing.
  topRadius = std::clamp(topRadius, 0.0f, 0.5f);
  sides = std::clamp(sides, 3, 64);
  return Cached({0, 0, sides, topRadius, 0, 0, 0, 0}, "Frustum", [topRadius, sides](Mesh& m) {
    const float tau = glm::two_pi<float>();
    const glm::vec3 axis(0.0f, 0.5f, 0.0f);
    for (int s = 0; s < sides; ++s) {
      const float a0 = tau * static_cast<float>(s) / static_cast<float>(sides);
      const float a1 = tau * static_cast<float>(s + 1) / static_cast<float>(sides);
      const glm::vec3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
      const glm::vec3 b0 = d0 * 0.5f, b1 = d1 * 0.5f;
      const glm::vec3 t0 = d0 * topRadius + glm::vec3(0, 1, 0);
      const glm::vec3 t1 = d1 * topRadius + glm::vec3(0, 1, 0);
      // From the middle of the axis to a point a quarter of the way up, above the base edge's
      // middle. It leans downwards, yet still agrees with the side's outward normal, even on a
      // pointed cone.
      const glm::vec3 out = (b0 + b1) * 0.5f + glm::vec3(0.0f, 0.25f, 0.0f) - axis;
      Facet(m, b0, b1, t1, out);
      // At radius 0 both top corners meet in the point, so one triangle fills the side and there
      // is no top to close.
      if (topRadius > 0.0f) {
        Facet(m, b0, t1, t0, out);
        Facet(m, glm::vec3(0, 1, 0), t0, t1, glm::vec3(0, 1, 0));
      }
      Facet(m, glm::vec3(0.0f), b1, b0, glm::vec3(0, -1, 0));
    }
  });
}

std::shared_ptr<Mesh> SceneryMeshes::Patches(const Scatter& scatter, float minRadius,
                                             float maxRadius, float stretch) {
  return Cached({1, scatter.seed, scatter.count, scatter.area, scatter.y, minRadius, maxRadius,
                 stretch},
                "Patches", [=](Mesh& m) {
                  // The same seed lays out the same patches. Each draw moves the sequence on, so
                  // one more or one fewer inside the loop changes every patch after it.
                  RandomSource random(scatter.seed);
                  constexpr int kSides = 9;
                  const float tau = glm::two_pi<float>();
                  const glm::vec3 up(0.0f, 1.0f, 0.0f);
                  for (int p = 0; p < scatter.count; ++p) {
                    // Only the centre is kept within the square; the rim may reach past its edge.
                    const glm::vec3 centre(random.Range(0.0f, scatter.area), scatter.y,
                                           random.Range(0.0f, scatter.area));
                    const float radius = random.Range(minRadius, maxRadius);
                    const float turn = random.Range(0.0f, tau);
                    // Each patch is a fan of 10 vertices: this middle, then the nine of the rim at
                    // the indices that follow.
                    const std::uint32_t middle = Push(m, centre, up);
                    for (int s = 0; s < kSides; ++s) {
                      const float a = tau * static_cast<float>(s) / kSides;
                      // Each corner has its own distance, which makes the outline irregular: a
                      // radius of 2 gives corners from 1.4 to 2.3 before the stretch.
                      const float r = radius * random.Range(0.7f, 1.15f);
                      const glm::vec2 local(std::cos(a) * r * stretch, std::sin(a) * r);
                      // The turn comes after the stretch, so each patch is long in a direction of
                      // its own; a quarter turn lays the long side along z.
                      const glm::vec2 turned(local.x * std::cos(turn) - local.y * std::sin(turn),
                                             local.x * std::sin(turn) + local.y * std::cos(turn));
                      Push(m, centre + glm::vec3(turned.x, 0.0f, turned.y), up);
                    }
                    for (int s = 0; s < kSides; ++s) {
                      const auto a = middle + 1 + static_cast<std::uint32_t>(s);
                      // The remainder joins the last corner back to the first: for s = 8 it gives
                      // 0, which closes the fan.
                      const auto b = middle + 1 + static_cast<std::uint32_t>((s + 1) % kSides);
                      m.indices.insert(m.indices.end(), {middle, a, b});
                    }
                  }
                });
}

std::shared_ptr<Mesh> SceneryMeshes::Cracks(const Scatter& scatter, int segments, float step,
                                            float width) {
  // The segment count travels in one of the key's float places.
  return Cached({2, scatter.seed, scatter.count, scatter.area, scatter.y,
                 static_cast<float>(segments), step, width},
                "Cracks", [=](Mesh& m) {
                  RandomSource random(scatter.seed);
                  for (int c = 0; c < scatter.count; ++c) {
                    glm::vec2 at(random.Range(0.0f, scatter.area),
                                 random.Range(0.0f, scatter.area));
                    float heading = random.Range(0.0f, glm::two_pi<float>());
                    for (int s = 0; s < segments; ++s) {
                      // Added to the last heading, so the crack wanders: each piece bends at most
                      // 0.7 radians, about 40 degrees, from the one before.
                      heading += random.Range(-0.7f, 0.7f);
                      const glm::vec2 dir(std::cos(heading), std::sin(heading));
                      const glm::vec2 next = at + dir * (step * random.Range(0.6f, 1.3f));
                      // Widest in the middle of the crack, thin at both ends.
                      const float k0 = static_cast<float>(s) / static_cast<float>(segments);
                      const float k1 = static_cast<float>(s + 1) / static_cast<float>(segments);
                      // With 6 segments and a width of 0.16 the ends are 0.04 wide (0.25 x 0.16)
                      // and the middle 0.2 (1.25 x 0.16), a quarter over `width`. A piece's end
                      // width is the next one's start width, so the taper has no steps.
                      const float w0 = width * (0.25f + std::sin(k0 * glm::pi<float>()));
                      const float w1 = width * (0.25f + std::sin(k1 * glm::pi<float>()));
                      const glm::vec2 side(-dir.y, dir.x);
                      const auto P = [&](const glm::vec2& p) {
                        return glm::vec3(p.x, scatter.y, p.y);
                      };
                      UpQuad(m, P(at - side * w0 * 0.5f), P(at + side * w0 * 0.5f),
                             P(next + side * w1 * 0.5f), P(next - side * w1 * 0.5f));
                      at = next;
                    }
                  }
                });
}

std::shared_ptr<Mesh> SceneryMeshes::Blades(const Scatter& scatter, float height) {
  return Cached({3, scatter.seed, scatter.count, scatter.area, scatter.y, height, 0, 0}, "Blades",
                [=](Mesh& m) {
                  RandomSource random(scatter.seed);
                  for (int t = 0; t < scatter.count; ++t) {
                    const glm::vec3 root(random.Range(0.0f, scatter.area), scatter.y,
                                         random.Range(0.0f, scatter.area));
                    for (int b = 0; b < 3; ++b) {
                      const float a = random.Range(0.0f, glm::two_pi<float>());
                      // Half of the blade's foot, which is therefore 0.1 wide and turned at
                      // random; the three blades of a tuft share one root.
                      const glm::vec3 across(std::cos(a) * 0.05f, 0.0f, std::sin(a) * 0.05f);
                      const glm::vec3 lean(random.Range(-0.08f, 0.08f), 0.0f,
                                           random.Range(-0.08f, 0.08f));
                      // The tip stands between half and all of `height` above the root: 0.15 to
                      // 0.3 for a height of 0.3.
                      const glm::vec3 tip =
                          root + lean + glm::vec3(0.0f, height * random.Range(0.5f, 1.0f), 0.0f);
                      // Lit as if it faced the sky, so blades read as soft tufts, not slivers.
                      const glm::vec3 up(0.0f, 1.0f, 0.0f);
                      const std::uint32_t i = Push(m, root - across, up);
                      Push(m, root + across, up);
                      Push(m, tip, up);
                      m.indices.insert(m.indices.end(), {i, i + 1, i + 2});
                    }
                  }
                });
}

std::shared_ptr<Mesh> SceneryMeshes::Merged(const std::shared_ptr<Mesh>& a,
                                            const std::shared_ptr<Mesh>& b) {
  // The key is the two parts' ids in order, so swapping them makes another mesh, and both must be
  // non-null. Capturing them by reference is enough because `make` runs before Cached returns.
  return Cached({5, a->id(), static_cast<int>(b->id()), 0, 0, 0, 0, 0}, "Merged",
                [&a, &b](Mesh& m) {
                  for (const Mesh* part : {a.get(), b.get()}) {
                    // The part's indices count from its own first vertex, so they move up by what
                    // is already here: after a part of 10 vertices, the next one's index 0 becomes
                    // 10.
                    const auto first = static_cast<std::uint32_t>(m.vertices.size());
                    m.vertices.insert(m.vertices.end(), part->vertices.begin(),
                                      part->vertices.end());
                    for (std::uint32_t i : part->indices) m.indices.push_back(first + i);
                  }
                });
}

std::shared_ptr<Mesh> SceneryMeshes::Streaks(std::uint64_t seed, int count, float area,
                                             float height, float length, float width) {
  return Cached({4, seed, count, area, height, length, width, 0}, "Streaks", [=](Mesh& m) {
    RandomSource random(seed);
    // Centred on the origin, so a layer given a quarter turn about its upright axis still covers
    // the same square.
    const float half = area * 0.5f;
    for (int s = 0; s < count; ++s) {
      const glm::vec3 base(random.Range(-half, half), random.Range(0.0f, height),
                           random.Range(-half, half));
      // Drawn once, outside the loop over the copies, since both must be alike.
      const float l = length * random.Range(0.7f, 1.2f);
      // The second copy lets the fall repeat without a jump: with a height of 16, a streak at 3
      // has its twin at 19, and after falling 16 the twin is at 3, where the first began.
      for (float copy : {0.0f, height}) {
        const glm::vec3 bottom = base + glm::vec3(0.0f, copy, 0.0f);
        Stick(m, bottom, bottom + glm::vec3(0.0f, l, 0.0f), width);
      }
    }
  });
}

}  // namespace content
