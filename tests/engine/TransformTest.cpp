// Transform: local and world pose through a hierarchy, re-parenting with and without keeping
// the world pose, sibling order, Find by path and Euler angles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/LogCapture.h"

using namespace engine;

namespace {

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// Same rotation (q and -q are one rotation).
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
  if (std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1.0f - 1e-5f) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "rotations differ";
}

class TransformTest : public ::testing::Test {
 protected:
  // Board (at 10,0,0, turned 90 degrees about Y, scale 2) > Cell (local 1,0,0).
  void SetUp() override {
    board = &e.CreateGameObject("Board").transform();
    board->SetPosition({10, 0, 0});
    board->SetEulerAngles({0, 90, 0});
    board->SetLocalScale(glm::vec3(2));
    cell = &e.CreateGameObject("Cell", board).transform();
    cell->SetLocalPosition({1, 0, 0});
  }
  Engine e;
  Transform* board = nullptr;
  Transform* cell = nullptr;
};

}  // namespace

TEST_F(TransformTest, WorldPoseFollowsTheParentAndSettingItWritesTheLocalPose) {
  // +X turned 90 degrees about Y points to -Z; scale 2 doubles the offset.
  EXPECT_TRUE(Near(cell->position(), {10, 0, -2}));
  EXPECT_TRUE(Near(cell->eulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(Near(cell->lossyScale(), glm::vec3(2)));
  EXPECT_TRUE(Near(board->TransformPoint({1, 0, 0}), {10, 0, -2}));
  EXPECT_TRUE(Near(board->InverseTransformPoint({10, 0, -2}), {1, 0, 0}));
  EXPECT_TRUE(Near(cell->forward(), {1, 0, 0}));

  cell->SetPosition({10, 4, 0});
  EXPECT_TRUE(Near(cell->localPosition(), {0, 2, 0}));
  cell->SetRotation(glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(Near(cell->localEulerAngles(), {0, 270, 0}));
  // Moving the parent moves the child's world pose (the cached matrix must follow).
  board->SetPosition({0, 0, 0});
  EXPECT_TRUE(Near(cell->position(), {0, 4, 0}));
  board->SetLocalScale(glm::vec3(1));
  EXPECT_TRUE(Near(cell->position(), {0, 2, 0}));
}

TEST_F(TransformTest, ReParentingKeepsTheWorldPoseOrTheLocalPose) {
  Transform& other = e.CreateGameObject("Other").transform();
  other.SetPosition({0, 5, 0});
  const glm::vec3 worldBefore = cell->position();
  const glm::quat rotationBefore = cell->rotation();

  cell->SetParent(&other);  // keeps the world pose
  EXPECT_EQ(cell->parent(), &other);
  EXPECT_TRUE(Near(cell->position(), worldBefore));
  EXPECT_TRUE(SameRotation(cell->rotation(), rotationBefore));
  EXPECT_TRUE(Near(cell->lossyScale(), glm::vec3(2)));
  EXPECT_TRUE(Near(cell->localPosition(), worldBefore - glm::vec3(0, 5, 0)));

  cell->SetLocalPosition({1, 0, 0});
  cell->SetParent(board, false);  // keeps the local pose
  EXPECT_TRUE(Near(cell->localPosition(), {1, 0, 0}));
  EXPECT_TRUE(Near(cell->position(), board->TransformPoint({1, 0, 0})));

  cell->SetParent(nullptr);  // to the root, world pose kept
  EXPECT_EQ(cell->parent(), nullptr);
  EXPECT_TRUE(Near(cell->localPosition(), board->TransformPoint({1, 0, 0})));
  EXPECT_NE(std::find(e.roots().begin(), e.roots().end(), &cell->gameObject()), e.roots().end());

  board->SetParent(cell);
  cell->SetParent(board);  // would make a cycle: refused
  EXPECT_EQ(cell->parent(), nullptr);
  EXPECT_EQ(board->parent(), cell);
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
  Transform* buttons = &e.CreateGameObject("Buttons", board).transform();
  Transform* sub = &e.CreateGameObject("SubButtons", buttons).transform();
  Transform* sound = &e.CreateGameObject("SoundButton", sub).transform();
  Transform* on = &e.CreateGameObject("On", sound).transform();
  Transform* off = &e.CreateGameObject("Off", sound).transform();
  EXPECT_EQ(board->GetChild(0), cell);
  EXPECT_EQ(buttons->GetSiblingIndex(), 1);
  buttons->SetAsFirstSibling();
  EXPECT_EQ(board->GetChild(0), buttons);
  EXPECT_EQ(cell->GetSiblingIndex(), 1);
  off->SetSiblingIndex(0);
  EXPECT_EQ(sound->GetChild(0), off);
  off->SetAsLastSibling();
  EXPECT_EQ(sound->GetChild(1), off);
  off->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(off->GetSiblingIndex(), 1);
  EXPECT_EQ(board->GetChild(5), nullptr);

  EXPECT_EQ(board->Find("Buttons/SubButtons/SoundButton/On"), on);
  EXPECT_EQ(board->Find("Buttons/Missing/On"), nullptr);
  EXPECT_EQ(GameObject::Find("Board/Buttons/SubButtons/SoundButton/Off"), &off->gameObject());
  EXPECT_EQ(GameObject::Find("On"), &on->gameObject());  // a bare name searches everywhere
  EXPECT_EQ(GameObject::Find("Buttons/SubButtons"), nullptr);  // a path starts at a root
  // Inactive objects are not found.
  sub->gameObject().SetActive(false);
  EXPECT_EQ(GameObject::Find("Board/Buttons/SubButtons/SoundButton/On"), nullptr);
  EXPECT_EQ(GameObject::Find("On"), nullptr);
  EXPECT_EQ(board->Find("Buttons/SubButtons/SoundButton/On"), on);  // Transform::Find does
}

TEST_F(TransformTest, EulerAnglesRoundTripAndApplyZThenXThenY) {
  const std::vector<glm::vec3> angles = {
      {0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {-30, 200, 45},
      {80, 350, 10}, {0, 180, 0}, {45, 90, 0},
  };
  for (const glm::vec3& a : angles) {
    SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
    cell->SetLocalEulerAngles(a);
    const glm::vec3 back = cell->localEulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    EXPECT_TRUE(SameRotation(QuaternionFromEuler(back), QuaternionFromEuler(a)));
    if (std::abs(a.x) < 89.0f) {
      const glm::vec3 wrapped = glm::mod(a, glm::vec3(360.0f));
      EXPECT_TRUE(Near(back, wrapped, 1e-3f));
    }
  }
  // Order: Z first, then X, then Y, as the game's angles expect.
  const glm::quat q = QuaternionFromEuler({90, 90, 0});
  EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), {0, -1, 0}));  // X turns +Z down; Y keeps down
  const glm::quat r = QuaternionFromEuler({0, 90, 90});
  EXPECT_TRUE(Near(r * glm::vec3(1, 0, 0), {0, 1, 0}));  // Z turns +X up; Y keeps up
  // Gimbal lock still gives the same rotation back.
  const glm::vec3 locked{90, 30, 20};
  EXPECT_TRUE(SameRotation(QuaternionFromEuler(EulerFromQuaternion(QuaternionFromEuler(locked))),
                           QuaternionFromEuler(locked)));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  Transform& cam = e.CreateGameObject("Camera").transform();
  cam.SetPosition({0, 10, -10});
  for (const glm::vec3& target : {glm::vec3(0, 0, 0), glm::vec3(5, 10, -10), glm::vec3(0, 20, -10)}) {
    cam.LookAt(target);
    EXPECT_TRUE(Near(cam.forward(), glm::normalize(target - cam.position())));
  }
}

// A board pops in from scale 0 and a piece may be flattened to nothing on one axis. An axis the
// parent squashes to nothing has no local coordinate to solve for: it keeps the one it had, and
// the other axes are solved as usual; an object placed under such a parent sits in its plane and
// keeps its size on that axis. Nothing may turn into NaN, which would stick to the object after
// the parent's scale came back.
TEST_F(TransformTest, AParentScaledToNothingKeepsTheLocalValuesItCannotSolve) {
  struct Case {
    const char* name;
    glm::vec3 boardScale;
    glm::vec3 worldTarget;
    glm::vec3 expectedLocal;  // the cell starts at local (1, 3, 0)
    glm::vec3 expectedPieceScale;  // a unit-scaled root placed under the board
  };
  const Case cases[] = {
      {"all axes", glm::vec3(0), {7, 7, 7}, {1, 3, 0}, {1, 1, 1}},
      // Turned 90 degrees about Y: board +X is world -Z.
      {"y only", {2, 0, 2}, {10, 4, -4}, {2, 3, 0}, {0.5f, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->SetLocalScale(glm::vec3(2));
    cell->SetLocalPosition({1, 3, 0});
    board->SetLocalScale(c.boardScale);

    cell->SetPosition(c.worldTarget);
    EXPECT_TRUE(Near(cell->localPosition(), c.expectedLocal));
    // Asked from outside, a squashed axis reads 0.
    const glm::vec3 solved = glm::vec3(glm::notEqual(c.boardScale, glm::vec3(0.0f)));
    EXPECT_TRUE(Near(board->InverseTransformPoint(cell->position()), c.expectedLocal * solved));

    Transform& piece = e.CreateGameObject("Piece").transform();
    piece.SetPosition({10, 0, 0});
    piece.SetParent(board);
    EXPECT_TRUE(Near(piece.localPosition(), {0, 0, 0}));
    EXPECT_TRUE(Near(piece.localScale(), c.expectedPieceScale));

    board->SetLocalScale(glm::vec3(2));
    EXPECT_TRUE(Near(cell->position(), board->TransformPoint(c.expectedLocal)));
    EXPECT_TRUE(Near(piece.position(), {10, 0, 0}));
  }
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefusedWithALogLine) {
  LogCapture logs;
  Transform& block = e.CreateGameObject("Block", cell).transform();
  for (Transform* under : {board, cell, &block}) {
    SCOPED_TRACE(under->gameObject().name);
    const std::size_t warnings = logs.Texts(LogType::Warning).size();
    board->SetParent(under);
    EXPECT_EQ(board->parent(), nullptr);
    EXPECT_EQ(cell->parent(), board);
    EXPECT_EQ(logs.Texts(LogType::Warning).size(), warnings + 1);
  }
}
