// Procedural meshes: each kind has the documented size, sound indices and unit normals that
// point outwards, and is shared between callers so identical objects can batch.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Primitives.h"

using namespace engine;

TEST(Primitives, EveryKindHasItsSizeAndOutwardUnitNormals) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 size;
    glm::vec3 centre;
  };
  const Case cases[] = {
      {"cube", [] { return Primitives::Cube(); }, {1, 1, 1}, {0, 0, 0}},
      {"bevelled cube", [] { return Primitives::BevelledCube(0.1f, 3); }, {1, 1, 1}, {0, 0, 0}},
      {"sphere", [] { return Primitives::Sphere(); }, {1, 1, 1}, {0, 0, 0}},
      {"cylinder", [] { return Primitives::Cylinder(); }, {1, 2, 1}, {0, 0, 0}},
      {"capsule", [] { return Primitives::Capsule(); }, {1, 2, 1}, {0, 0, 0}},
      {"cone", [] { return Primitives::Cone(); }, {1, 1, 1}, {0, 0, 0}},
      {"plane", [] { return Primitives::Plane(); }, {10, 0, 10}, {0, 0, 0}},
      {"quad", [] { return Primitives::Quad(); }, {1, 1, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<Mesh> m = c.make();
    ASSERT_FALSE(m->indices.empty());
    EXPECT_EQ(m->indices.size() % 3, 0u);
    for (std::uint32_t i : m->indices) ASSERT_LT(i, m->vertices.size());
    const Bounds b = m->bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.size()[axis], c.size[axis], 0.01f) << "axis " << axis;
      EXPECT_NEAR(b.center()[axis], c.centre[axis], 0.01f) << "axis " << axis;
    }
    int inward = 0;
    for (const Vertex& v : m->vertices) {
      ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
      // For these convex shapes an outward normal never points back at the centre.
      if (glm::dot(v.normal, v.position - b.center()) < -1e-4f) ++inward;
    }
    EXPECT_EQ(inward, 0);
    EXPECT_EQ(c.make().get(), m.get()) << "one shared mesh per kind";
  }
}

TEST(Primitives, BevelledCubeRoundsOnlyTheEdges) {
  const auto m = Primitives::BevelledCube(0.1f, 3);
  bool flatTop = false, roundEdge = false;
  for (const Vertex& v : m->vertices) {
    // Face centres stay flat at the full half-size; edge points lean between two faces.
    if (std::abs(v.position.y - 0.5f) < 1e-5f && std::abs(v.position.x) <= 0.4f + 1e-5f &&
        std::abs(v.position.z) <= 0.4f + 1e-5f) {
      flatTop = flatTop || glm::length(v.normal - glm::vec3(0, 1, 0)) < 1e-4f;
    }
    if (v.normal.x > 0.3f && v.normal.y > 0.3f) roundEdge = true;
    EXPECT_LE(glm::length(v.position), std::sqrt(3.0f) * 0.5f);
  }
  EXPECT_TRUE(flatTop);
  EXPECT_TRUE(roundEdge);
  EXPECT_NE(Primitives::BevelledCube(0.2f, 3).get(), m.get());
}
