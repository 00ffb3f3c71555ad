// World shapes at the edges of what transforms give: spheres under turned, unevenly scaled
// parents, boxes flattened to zero along one turned axis, and positions or rays that are not
// numbers at all.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Writes "<own name> enter|exit <other name>" for every notification it hears.
struct EdgeListener : public Component {
  std::vector<std::string>* log;
  explicit EdgeListener(std::vector<std::string>* l) : log(l) {}
  void OnTriggerEnter(Collider& other) override { log->push_back(name() + " enter " + other.name()); }
  void OnTriggerExit(Collider& other) override { log->push_back(name() + " exit " + other.name()); }
};

}  // namespace

TEST(ShapeEdgeTest, SphereRadiusFollowsTheLongestWorldAxisUnderATurnedUnevenParent) {
  // The child's own x axis (scale `childScale.x`) is turned onto the parent's y axis (scale 3),
  // so in the world the child is longest along that axis.
  struct Case {
    const char* what;
    glm::vec3 parentScale;
    float roll;  // degrees of the child about z
    glm::vec3 childScale;
    float radius;  // expected world radius of a 0.5 sphere
  };
  const Case cases[] = {
      {"no turn", {1, 3, 1}, 0, {2, 1, 1}, 1.5f},
      {"stretched axis turned onto the parent's long axis", {1, 3, 1}, 90, {2, 1, 1}, 3.0f},
      {"long parent axis meets the child's short one", {3, 1, 1}, 90, {1, 0.25f, 1}, 0.5f},
      {"negative scales count by size", {-1, 3, 1}, 90, {-2, 1, 1}, 3.0f},
  };
  for (const Case& c : cases) {
    Engine local;
    GameObject& parent = local.CreateGameObject("Parent");
    parent.transform().SetLocalScale(c.parentScale);
    GameObject& child = local.CreateGameObject("Ball", &parent.transform());
    child.transform().SetLocalEulerAngles({0, 0, c.roll});
    child.transform().SetLocalScale(c.childScale);
    child.transform().SetPosition({0, 0, 10});
    child.AddComponent<SphereCollider>();

    const auto hits = Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 100.0f);
    ASSERT_EQ(hits.size(), 1u) << c.what;
    EXPECT_NEAR(hits[0].distance, 10.0f - c.radius, 1e-4f) << c.what;
  }
}

TEST(ShapeEdgeTest, BoxFlattenedToZeroAlongATurnedAxisLiesWhereItIsDrawn) {
  // A unit box squashed flat on one of its own axes and turned: it is a plate of zero
  // thickness, facing the way the squashed axis now points.
  struct Case {
    const char* what;
    glm::vec3 euler;
    glm::vec3 scale;
    Ray ray;
    bool hit;
  };
  const Case cases[] = {
      // Squashed on its y axis, then turned 90 degrees about x: a plate in the z = 0 plane.
      {"plate across the ray", {90, 0, 0}, {1, 0, 1}, Ray{{0.2f, 0.3f, -5}, {0, 0, 1}}, true},
      {"plate edge-on to the ray", {90, 0, 0}, {1, 0, 1}, Ray{{0.2f, -5, 0.3f}, {0, 1, 0}}, false},
      // Squashed on its x axis, then turned 90 degrees about y: again a plate across z.
      {"plate across the ray, turned about y", {0, 90, 0}, {0, 1, 1}, Ray{{0.4f, 0, -5}, {0, 0, 1}},
       true},
      {"plate beside the ray", {0, 90, 0}, {0, 1, 1}, Ray{{0.6f, 0, -5}, {0, 0, 1}}, false},
  };
  for (const Case& c : cases) {
    Engine local;
    GameObject& o = local.CreateGameObject("Plate");
    o.transform().SetLocalEulerAngles(c.euler);
    o.transform().SetLocalScale(c.scale);
    o.AddComponent<BoxCollider>();
    const auto hits = Physics::RaycastAll(c.ray, 100.0f);
    EXPECT_EQ(hits.size(), c.hit ? 1u : 0u) << c.what;
    if (c.hit && hits.size() == 1) {
      EXPECT_NEAR(hits[0].distance, 5.0f, 1e-4f) << c.what;
    }
  }
}

TEST(ShapeEdgeTest, AColliderWithoutANumberPositionTouchesNothingAndIsLogged) {
  Engine engine;
  std::vector<std::string> log;
  GameObject& lost = engine.CreateGameObject("Lost");
  lost.AddComponent<BoxCollider>().isTrigger = true;
  lost.AddComponent<Rigidbody>().isKinematic = true;
  lost.AddComponent<EdgeListener>(&log);
  GameObject& ball = engine.CreateGameObject("LostBall");
  ball.transform().SetPosition({20, 20, 20});
  ball.AddComponent<SphereCollider>().isTrigger = true;
  ball.AddComponent<Rigidbody>().isKinematic = true;
  ball.AddComponent<EdgeListener>(&log);
  for (const glm::vec3 where : {glm::vec3(100, 0, 0), glm::vec3(0, 0, 7), glm::vec3(-40, 5, 3)}) {
    GameObject& cell = engine.CreateGameObject("Cell");
    cell.transform().SetPosition(where);
    cell.AddComponent<BoxCollider>();
    cell.AddComponent<EdgeListener>(&log);
  }
  engine.Frame(1.0f / 60.0f);
  ASSERT_TRUE(log.empty());

  LogCapture capture;
  lost.transform().SetPosition({kNaN, 0, 0});
  ball.transform().SetPosition({0, kNaN, 0});
  for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(log, std::vector<std::string>{});
  EXPECT_TRUE(Physics::RaycastAll(Ray{{0, 0, -10}, {0, 0, 1}}).size() == 1u)
      << "only the cell at z = 7";
  const auto warnings = capture.Texts(LogType::Warning);
  EXPECT_EQ(warnings.size(), 2u) << "one line per collider, not one per frame";
  for (const std::string& w : warnings) EXPECT_NE(w.find("'Lost"), std::string::npos) << w;

  // Pairs beside it still meet: a NaN among the sorted bounds must not end the sweep early.
  Engine local;
  log.clear();
  auto make = [&](const char* name, float x, bool trigger, bool body) -> GameObject& {
    GameObject& o = local.CreateGameObject(name);
    o.transform().SetPosition({x, 0, 30});
    o.AddComponent<BoxCollider>().isTrigger = trigger;
    if (body) o.AddComponent<Rigidbody>().isKinematic = true;
    o.AddComponent<EdgeListener>(&log);
    return o;
  };
  make("Gate", 0, true, false);
  make("Far", 10, false, false);
  make("Stray", kNaN, false, true);
  GameObject& piece = make("Piece", 40, false, true);
  local.Frame(1.0f / 60.0f);
  piece.transform().SetPosition({0.2f, 0, 30});
  local.Frame(1.0f / 60.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"Gate enter Piece", "Piece enter Gate"}));
}

TEST(ShapeEdgeTest, RaysThatAreNotNumbersOrHaveNoDirectionHitNothingAndAreLogged) {
  Engine engine;
  for (const glm::vec3 where : {glm::vec3(0, 0, 5), glm::vec3(3, 0, 5)}) {
    GameObject& ball = engine.CreateGameObject("Ball");
    ball.transform().SetPosition(where);
    ball.AddComponent<SphereCollider>();
    GameObject& box = engine.CreateGameObject("Box");
    box.transform().SetPosition(where + glm::vec3(0, 3, 0));
    box.AddComponent<BoxCollider>();
  }
  const Ray bad[] = {
      {{kNaN, 0, 0}, {0, 0, 1}},
      {{0, 0, 0}, {0, kNaN, 1}},
      {{0, 0, 0}, {0, 0, 0}},
      {{0, 0, INFINITY}, {0, 0, -1}},
  };
  for (const Ray& ray : bad) {
    LogCapture capture;
    EXPECT_TRUE(Physics::RaycastAll(ray).empty())
        << ray.origin.x << " " << ray.origin.z << " / " << ray.direction.y;
    EXPECT_EQ(capture.Texts(LogType::Warning).size(), 1u);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(ray, hit));
  }
  // A NaN length is no length at all.
  LogCapture capture;
  EXPECT_TRUE(Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, kNaN).empty());
  EXPECT_EQ(capture.Texts(LogType::Warning).size(), 1u);
}
