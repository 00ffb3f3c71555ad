// Ray casts: hits nearest first, the length limit, what is skipped, and where rays meet spheres
// and turned boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Casts rays along +z at colliders placed in a small world and checks which are hit, in what order
// and at what distance. Box adds a named collider to the fixture's engine, and Names turns a hit
// list into names so that order and membership are compared in one step. Expected distances follow
// from unit shapes reaching 0.5 from their centre.
class RaycastTest : public ::testing::Test {
 protected:
  Engine engine;
  const Ray forward{{0, 0, 0}, {0, 0, 1}};

  GameObject& Box(const std::string& name, glm::vec3 position) {
    GameObject& o = engine.CreateGameObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>();
    return o;
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.collider->name());
    return out;
  }
  using Names_ = std::vector<std::string>;
};

}  // namespace

// Boxes are created out of order so that the result must be sorted. Near, centred at z = 3, is met
// at 3 - 0.5 = 2.5. Aside covers x from 2.5 to 3.5, so the ray misses it.
TEST_F(RaycastTest, HitsComeNearestFirstWithPointAndDistance) {
  Box("Far", {0, 0, 9});
  Box("Near", {0, 0, 3});
  Box("Middle", {0, 0, 6});
  Box("Aside", {3, 0, 6});
  const auto hits = Physics::RaycastAll(forward, 100.0f);
  ASSERT_EQ(Names(hits), (Names_{"Near", "Middle", "Far"}));
  EXPECT_FLOAT_EQ(hits[0].distance, 2.5f);
  EXPECT_FLOAT_EQ(hits[2].distance, 8.5f);
  EXPECT_EQ(hits[1].point, glm::vec3(0, 0, 5.5f));
  EXPECT_EQ(hits[1].normal, glm::vec3(0, 0, -1));

  RaycastHit nearest;
  ASSERT_TRUE(Physics::Raycast(forward, nearest));
  EXPECT_EQ(nearest.collider->name(), "Near");
  // An unnormalised direction measures in world units all the same.
  EXPECT_FLOAT_EQ(Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 4}}, 100.0f)[0].distance, 2.5f);
}

TEST_F(RaycastTest, LengthLimitsTheHits) {
  Box("Near", {0, 0, 3});
  Box("Middle", {0, 0, 6});
  struct Case {
    float length;
    std::size_t hits;
  };
  // The front faces lie at 2.5 and 5.5. A length of exactly 2.5 still hits, so the limit is
  // inclusive, and 6.0 reaches the second face.
  for (const Case c : {Case{2.4f, 0}, Case{2.5f, 1}, Case{5.4f, 1}, Case{6.0f, 2}}) {
    EXPECT_EQ(Physics::RaycastAll(forward, c.length).size(), c.hits) << "length " << c.length;
  }
}

TEST_F(RaycastTest, SkipsInactiveDisabledMaskedAndThoseTheRayStartsIn) {
  Box("Inactive", {0, 0, 2}).SetActive(false);
  GameObject& parent = engine.CreateGameObject("Parent");
  parent.SetActive(false);
  // The child is active itself; it is skipped because its parent is not.
  GameObject& child = engine.CreateGameObject("UnderInactive", &parent.transform());
  child.transform().SetPosition({0, 0, 3});
  child.AddComponent<BoxCollider>();
  Box("Disabled", {0, 0, 4}).GetComponent<BoxCollider>()->SetEnabled(false);
  Box("OtherLayer", {0, 0, 5}).layer = 9;
  Box("Around", {0, 0, 0});  // the ray starts inside it
  GameObject& trigger = Box("Trigger", {0, 0, 7});
  trigger.GetComponent<BoxCollider>()->isTrigger = true;

  // The mask has every bit but 9 set, which drops OtherLayer. Triggers are hit like other
  // colliders.
  EXPECT_EQ(Names(Physics::RaycastAll(forward, 100.0f, ~(1u << 9))), Names_{"Trigger"});
  EXPECT_EQ(Names(Physics::RaycastAll(forward, 100.0f)), (Names_{"OtherLayer", "Trigger"}));
}

TEST_F(RaycastTest, MeetsSpheresAndTurnedBoxesOnTheirSurface) {
  struct Case {
    const char* what;
    bool sphere;
    glm::vec3 scale;
    float yaw;
    float distance;  // expected, along +z from the origin to an object at z = 5
  };
  // A sphere takes its largest scale on all axes: 0.5 * 4 = 2, so it is met at 5 - 2 = 3 though
  // its z scale is 1. The turned box points a vertical edge at the ray, half a diagonal (0.7071)
  // from its centre. The stretched box reaches 1.5 towards the ray, giving 3.5.
  const Case cases[] = {
      {"sphere radius 0.5", true, {1, 1, 1}, 0, 4.5f},
      {"sphere scaled by its largest axis", true, {1, 4, 1}, 0, 3.0f},
      {"box turned 45 degrees meets its edge", false, {1, 1, 1}, 45, 5.0f - 0.70710678f},
      {"box stretched along the ray", false, {1, 1, 3}, 0, 3.5f},
  };
  for (const Case& c : cases) {
    // A new engine for each row keeps the previous target out of the hits.
    Engine local;
    GameObject& o = local.CreateGameObject("Target");
    o.transform().SetPosition({0, 0, 5});
    o.transform().SetLocalScale(c.scale);
    o.transform().SetLocalEulerAngles({0, c.yaw, 0});
    if (c.sphere) {
      o.AddComponent<SphereCollider>();
    } else {
      o.AddComponent<BoxCollider>();
    }
    const auto hits = Physics::RaycastAll(forward, 100.0f);
    ASSERT_EQ(hits.size(), 1u) << c.what;
    EXPECT_NEAR(hits[0].distance, c.distance, 1e-4f) << c.what;
  }
  // A ray that passes a sphere's bounds but misses the sphere itself.
  Engine local;
  GameObject& s = local.CreateGameObject("Sphere");
  // Each offset of 0.45 is within the radius of 0.5, so the ray crosses the bounding cube, but the
  // centre is about 0.64 away from the ray.
  s.transform().SetPosition({0.45f, 0.45f, 5});
  s.AddComponent<SphereCollider>();
  EXPECT_TRUE(Physics::RaycastAll(forward, 100.0f).empty());
}
