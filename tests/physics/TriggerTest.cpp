// Trigger enter and exit: when pairs count, overlap starting and ending, colliders disabled,
// objects deactivated or destroyed, teleports, layers, and oriented and scaled shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Writes "<own name> enter <other name>" for every notification it hears.
struct TriggerListener : public Component {
  std::vector<std::string>* log;
  explicit TriggerListener(std::vector<std::string>* l) : log(l) {}
  void OnTriggerEnter(Collider& other) override { log->push_back(name() + " enter " + other.name()); }
  void OnTriggerExit(Collider& other) override { log->push_back(name() + " exit " + other.name()); }
};

class TriggerTest : public ::testing::Test {
 protected:
  Engine engine;
  std::vector<std::string> log;

  GameObject& Box(const std::string& name, glm::vec3 position, bool trigger, bool body,
                  Transform* parent = nullptr) {
    GameObject& o = engine.CreateGameObject(name, parent);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().isTrigger = trigger;
    if (body) o.AddComponent<Rigidbody>().isKinematic = true;
    o.AddComponent<TriggerListener>(&log);
    return o;
  }
  std::vector<std::string> Step() {
    log.clear();
    engine.Frame(1.0f / 60.0f);
    return log;
  }
  using Lines = std::vector<std::string>;
};

}  // namespace

TEST_F(TriggerTest, EnterOnceWhenOverlapStartsExitWhenItEndsOnBothSides) {
  GameObject& piece = Box("Piece", {5, 0, 0}, false, true);
  Box("Cell", {0, 0, 0}, true, false);
  // A disabled component still hears its object's contacts.
  piece.AddComponent<TriggerListener>(&log).SetEnabled(false);

  EXPECT_EQ(Step(), Lines{});
  piece.transform().SetPosition({0.5f, 0, 0});
  EXPECT_EQ(Step(), (Lines{"Piece enter Cell", "Piece enter Cell", "Cell enter Piece"}));
  piece.transform().SetPosition({0.4f, 0, 0});
  EXPECT_EQ(Step(), Lines{}) << "a lasting overlap is entered only once";
  piece.transform().SetPosition({3, 0, 0});
  EXPECT_EQ(Step(), (Lines{"Piece exit Cell", "Piece exit Cell", "Cell exit Piece"}));
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(TriggerTest, PairNeedsATriggerAndARigidBodyOfItsOwn) {
  struct Case {
    const char* what;
    bool aTrigger, aBody, bTrigger, bBody;
    bool bUnderA;  // b is a child of a, sharing a's body
    bool expected;
  };
  const Case cases[] = {
      {"trigger with body meets plain collider", true, true, false, false, false, true},
      {"plain collider with body meets trigger", false, true, true, false, false, true},
      {"two triggers, body on one", true, false, true, true, false, true},
      {"two kinematic bodies, one trigger", true, true, false, true, false, true},
      {"no trigger", false, true, false, true, false, false},
      {"no body", true, false, true, false, false, false},
      {"parts of one body", true, true, false, false, true, false},
  };
  for (const Case& c : cases) {
    Engine local;
    log.clear();
    GameObject& a = local.CreateGameObject("A");
    a.AddComponent<BoxCollider>().isTrigger = c.aTrigger;
    if (c.aBody) a.AddComponent<Rigidbody>().isKinematic = true;
    a.AddComponent<TriggerListener>(&log);
    GameObject& b = local.CreateGameObject("B", c.bUnderA ? &a.transform() : nullptr);
    b.transform().SetPosition({0.5f, 0, 0});
    b.AddComponent<BoxCollider>().isTrigger = c.bTrigger;
    if (c.bBody) b.AddComponent<Rigidbody>().isKinematic = true;
    local.Frame(1.0f / 60.0f);
    EXPECT_EQ(!log.empty(), c.expected) << c.what;
  }
}

TEST_F(TriggerTest, ABodyOnAParentCountsForTheChildsCollider) {
  // A piece: body on the root, the anchor block's collider two levels down.
  GameObject& root = engine.CreateGameObject("Piece");
  root.AddComponent<Rigidbody>().isKinematic = true;
  GameObject& holder = engine.CreateGameObject("Holder", &root.transform());
  Box("Block", {10, 0, 0}, false, false, &holder.transform());
  Box("Cell", {0, 0, 0}, true, false);
  Step();
  root.transform().SetPosition({-10, 0, 0});
  EXPECT_EQ(Step(), (Lines{"Block enter Cell", "Cell enter Block"}));
}

TEST_F(TriggerTest, DisablingSendsNoExitAndEnablingWhileOverlappingEntersAgain) {
  GameObject& piece = Box("Piece", {0, 0, 0}, false, true);
  Box("Cell", {0.5f, 0, 0}, true, false);
  auto* collider = piece.GetComponent<BoxCollider>();
  ASSERT_EQ(Step().size(), 2u);

  collider->SetEnabled(false);
  EXPECT_EQ(Step(), Lines{});
  EXPECT_EQ(engine.GetSystem<PhysicsWorld>()->contactCount(), 0u);
  collider->SetEnabled(true);
  EXPECT_EQ(Step(), (Lines{"Piece enter Cell", "Cell enter Piece"}));

  // Off and on again between two steps is a new contact too.
  collider->SetEnabled(false);
  collider->SetEnabled(true);
  EXPECT_EQ(Step(), (Lines{"Piece enter Cell", "Cell enter Piece"}));

  // Leaving while disabled, then enabling apart: nothing at all.
  collider->SetEnabled(false);
  piece.transform().SetPosition({5, 0, 0});
  Step();
  collider->SetEnabled(true);
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(TriggerTest, DeactivatingOrDestroyingAnObjectSendsNoExit) {
  GameObject& piece = Box("Piece", {0, 0, 0}, false, true);
  Box("Cell", {0.5f, 0, 0}, true, false);
  ASSERT_EQ(Step().size(), 2u);

  piece.SetActive(false);
  EXPECT_EQ(Step(), Lines{});
  piece.SetActive(true);
  EXPECT_EQ(Step(), (Lines{"Piece enter Cell", "Cell enter Piece"}));

  engine.Destroy(*piece.GetComponent<BoxCollider>());
  EXPECT_EQ(Step(), Lines{}) << "the collider goes at the end of the frame";
  EXPECT_EQ(Step(), Lines{});
  piece.AddComponent<BoxCollider>();  // a newer collider than the cell's: the cell hears first
  EXPECT_EQ(Step(), (Lines{"Cell enter Piece", "Piece enter Cell"}));

  engine.Destroy(piece);
  Step();  // goes at the end of this frame
  EXPECT_EQ(Step(), Lines{});
  EXPECT_EQ(engine.GetSystem<PhysicsWorld>()->contactCount(), 0u);
}

TEST_F(TriggerTest, ACopyCollidesOnItsOwn) {
  GameObject& piece = Box("Piece", {5, 0, 0}, false, true);
  Box("Cell", {0, 0, 0}, true, false);
  piece.SetActive(false);
  GameObject& copy = engine.Instantiate(piece);
  copy.name = "Copy";
  copy.SetActive(true);
  copy.transform().SetPosition({0.5f, 0, 0});
  EXPECT_EQ(Step(), (Lines{"Cell enter Copy"})) << "the copy's listener was not cloned";
  EXPECT_TRUE(copy.GetComponent<BoxCollider>()->attachedRigidbody() != piece.GetComponent<Rigidbody>());
}

TEST_F(TriggerTest, TeleportIntoOverlapEntersOnTheNextStep) {
  GameObject& piece = Box("Piece", {20, 0, 20}, false, true);
  Box("Cell", {0, 0, 0}, true, false);
  Step();
  piece.transform().SetPosition({0, 0.2f, 0});
  EXPECT_EQ(Step(), (Lines{"Piece enter Cell", "Cell enter Piece"}));
  // Out and back in between two steps: the overlap never ended as far as the steps can tell.
  piece.transform().SetPosition({20, 0, 20});
  piece.transform().SetPosition({0, 0.1f, 0});
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(TriggerTest, HandlersMayDisableTheOtherSideWithoutLosingOrDoublingEvents) {
  struct Disabler : public Component {
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
  };
  GameObject& sphere = engine.CreateGameObject("TouchTrigger");
  sphere.AddComponent<SphereCollider>().isTrigger = true;
  sphere.AddComponent<Disabler>();
  sphere.AddComponent<TriggerListener>(&log);
  Box("First", {0.3f, 0, 0}, false, true);
  Box("Second", {-0.3f, 0, 0}, false, true);
  // The sphere's first handler disables each block as it enters: an event once begun reaches
  // both sides, the next pair still gets its own, and the disabled blocks leave silently.
  EXPECT_EQ(Step(), (Lines{"TouchTrigger enter First", "First enter TouchTrigger",
                           "TouchTrigger enter Second", "Second enter TouchTrigger"}));
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(TriggerTest, CollisionMatrixKeepsIgnoredLayersApart) {
  GameObject& sphere = engine.CreateGameObject("TouchTrigger");
  sphere.layer = 21;
  sphere.AddComponent<SphereCollider>().isTrigger = true;
  sphere.AddComponent<TriggerListener>(&log);
  GameObject& cell = Box("Cell", {0.2f, 0, 0}, false, true);
  cell.layer = 8;

  Physics::IgnoreLayerCollision(21, 8);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 21));
  EXPECT_EQ(Step(), Lines{});
  Physics::IgnoreLayerCollision(8, 21, false);
  EXPECT_EQ(Step(), (Lines{"TouchTrigger enter Cell", "Cell enter TouchTrigger"}));
  Log::SetEcho(false);
  Physics::IgnoreLayerCollision(40, 1);  // logged, ignored
  Log::SetEcho(true);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(40, 1));
}

TEST_F(TriggerTest, OrientedAndScaledShapesOverlapOnlyWhereTheyReallyDo) {
  struct Case {
    const char* what;
    float yaw;          // degrees of the trigger box about Y
    glm::vec3 scale;    // of the trigger box's parent
    bool sphere;        // the other collider is a sphere of radius 0.5 instead of a unit box
    glm::vec3 other;    // position of the other collider
    bool expected;
  };
  const Case cases[] = {
      // Unit box turned 45 degrees: its bounds reach 0.707 on x and z, its body less far.
      {"turned box, bounds overlap only", 45, {1, 1, 1}, false, {1.0f, 0, 1.0f}, false},
      {"turned box, corner inside", 45, {1, 1, 1}, false, {0.7f, 0, 0.7f}, true},
      {"turned box, along its axis", 45, {1, 1, 1}, false, {1.15f, 0, 0}, true},
      {"faces just touching", 0, {1, 1, 1}, false, {1.0f, 0, 0}, false},
      {"parent scale widens the box", 0, {3, 1, 1}, false, {1.9f, 0, 0}, true},
      {"parent scale, still apart", 0, {3, 1, 1}, false, {2.1f, 0, 0}, false},
      {"sphere off a turned box's corner", 45, {1, 1, 1}, true, {0.9f, 0, 0.9f}, false},
      {"sphere on a turned box's face", 45, {1, 1, 1}, true, {0.6f, 0, 0.6f}, true},
      {"sphere against a scaled box", 0, {1, 4, 1}, true, {0, 2.3f, 0}, true},
  };
  for (const Case& c : cases) {
    Engine local;
    log.clear();
    GameObject& parent = local.CreateGameObject("Parent");
    parent.transform().SetLocalScale(c.scale);
    GameObject& a = local.CreateGameObject("A", &parent.transform());
    a.transform().SetLocalEulerAngles({0, c.yaw, 0});
    a.AddComponent<BoxCollider>().isTrigger = true;
    a.AddComponent<TriggerListener>(&log);
    GameObject& b = local.CreateGameObject("B");
    b.transform().SetPosition(c.other);
    if (c.sphere) {
      b.AddComponent<SphereCollider>();
    } else {
      b.AddComponent<BoxCollider>();
    }
    b.AddComponent<Rigidbody>().isKinematic = true;
    local.Frame(1.0f / 60.0f);
    EXPECT_EQ(!log.empty(), c.expected) << c.what;
  }
}

TEST_F(TriggerTest, NonKinematicBodyFallsThroughATriggerBelowIt) {
  GameObject& cell = Box("Cell", {0, 10, 0}, false, false);
  auto& body = cell.AddComponent<Rigidbody>();
  Box("Floor", {0, 7, 0}, true, false);
  GameObject& held = Box("Held", {3, 10, 0}, false, true);  // kinematic: stays put

  std::vector<std::string> heard;
  for (int i = 0; i < 60; ++i) {
    for (auto& line : Step()) heard.push_back(line);
  }
  // After 1 s under gravity it has fallen about g / 2.
  EXPECT_NEAR(cell.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_LT(body.velocity.y, -9.0f);
  EXPECT_EQ(held.transform().position().y, 10.0f);
  EXPECT_EQ(heard, (Lines{"Cell enter Floor", "Floor enter Cell", "Cell exit Floor",
                          "Floor exit Cell"}));
}
