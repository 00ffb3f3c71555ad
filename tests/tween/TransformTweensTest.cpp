// The transform shortcuts: rotation the shortest way and beyond 360 degrees, look-at, shake.
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "tween/TweenFixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

// Same orientation, whichever sign the quaternion has.
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
  const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  if (d > 0.99999f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ (|dot| " << d << ")";
}

struct RotateCase {
  const char* name;
  glm::vec3 from, to;
  RotateMode mode;
  glm::vec3 quarter;  // Euler angles after a quarter of the time
};

const RotateCase kRotations[] = {
    {"shortest way back over 0", {0, 10, 0}, {0, 350, 0}, RotateMode::Fast, {0, 5, 0}},
    {"beyond 360 the long way up", {0, 10, 0}, {0, 350, 0}, RotateMode::FastBeyond360,
     {0, 95, 0}},
    {"shortest way is at most half a turn", {0, 0, 0}, {0, 0, 270}, RotateMode::Fast,
     {0, 0, -22.5f}},
    {"two whole turns", {0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360, {0, 180, 0}},
    {"backwards below 0", {0, 0, 0}, {0, 0, -180}, RotateMode::FastBeyond360, {0, 0, -45}},
    {"each axis on its own", {0, 0, 0}, {90, 45, 0}, RotateMode::Fast, {22.5f, 11.25f, 0}},
    // One axis turning while the other two hold angles of their own.
    {"x alone", {10, 30, 40}, {50, 30, 40}, RotateMode::Fast, {20, 30, 40}},
    {"y alone", {10, 30, 40}, {10, 70, 40}, RotateMode::Fast, {10, 40, 40}},
    {"z alone", {10, 30, 40}, {10, 30, 80}, RotateMode::Fast, {10, 30, 50}},
};

}  // namespace

TEST_F(TweenTest, RotationShortestWayAndBeyond360) {
  for (const RotateCase& c : kRotations) {
    SCOPED_TRACE(c.name);
    t.SetLocalEulerAngles(c.from);
    TweenLocalRotate(t, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_TRUE(SameRotation(t.localRotation(), QuaternionFromEuler(c.quarter)));
    Frames(3);
    EXPECT_TRUE(SameRotation(t.localRotation(), QuaternionFromEuler(c.to)));
  }
}

TEST_F(TweenTest, RelativeSpinBeyond360AddsAQuarterTurnEveryLoop) {
  TweenLocalRotate(t, {0, 90, 0}, 2.0f, RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  Frames(4 * 5);  // 5 s: two loops and a half
  EXPECT_TRUE(SameRotation(t.localRotation(), QuaternionFromEuler({0, 225, 0})));
}

TEST_F(TweenTest, WorldRotationAndMoveWorkUnderATurnedParent) {
  GameObject& parent = engine.CreateGameObject("Parent");
  parent.transform().SetPosition({5, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  t.SetParent(&parent.transform(), false);
  TweenRotate(t, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
  TweenMove(t, {0, 1, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_TRUE(SameRotation(t.rotation(), QuaternionFromEuler({0, 45, 0})));
  EXPECT_NEAR(glm::length(t.position() - glm::vec3(2.5f, 0.5f, 0)), 0.0f, 1e-4f);
  Frames(2);
  EXPECT_TRUE(SameRotation(t.rotation(), glm::quat(1, 0, 0, 0)));
  EXPECT_NEAR(glm::length(t.position() - glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
}

TEST_F(TweenTest, LookAtFixesItsGoalWhenItStarts) {
  t.SetPosition({0, 0, 0});
  TweenLookAt(t, {1, 0, 1}, 1.0f).SetDelay(0.25f);
  t.SetPosition({1, 0, 0});  // before the delay ends: the goal is taken from here, +Z
  Frames(2);
  t.SetPosition({-4, 0, 0});  // after it started: the goal stays
  Frames(4);
  EXPECT_NEAR(glm::length(t.forward() - glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
}

TEST_F(TweenTest, LookAtTurnsTheShortWay) {
  TweenLookAt(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);  // from +Z to +X: a quarter turn
  Frames(2);
  EXPECT_NEAR(glm::length(t.forward() - glm::normalize(glm::vec3(1, 0, 1))), 0.0f, 1e-4f);
}

namespace {

std::vector<glm::vec3> ShakePath(std::uint64_t seed, bool fadeOut) {
  Engine e;
  e.random().Seed(seed);
  Transform& t = e.CreateGameObject("Camera").transform();
  t.SetLocalPosition({1, 2, 3});
  TweenShakePosition(t, 1.0f, 0.1f, 50, 90.0f, fadeOut);
  std::vector<glm::vec3> path;
  for (int f = 0; f < 100; ++f) {  // 100 frames of 1/100 s: two frames a point
    e.Frame(0.01f);
    path.push_back(t.localPosition());
  }
  e.Frame(0.01f);
  path.push_back(t.localPosition());
  return path;
}

float Offset(const glm::vec3& p) { return glm::length(p - glm::vec3(1, 2, 3)); }

}  // namespace

TEST_F(TweenTest, ShakeEndsWhereItBeganAndFadesOut) {
  const std::vector<glm::vec3> path = ShakePath(7, true);
  EXPECT_LT(Offset(path[99]), 1e-4f);
  EXPECT_EQ(path[100], glm::vec3(1, 2, 3)) << "exactly where it began, once done";
  float early = 0.0f;  // largest offset in the first quarter
  float late = 0.0f;   // and in the last
  for (int f = 0; f < 100; ++f) {
    EXPECT_LE(Offset(path[f]), 0.1f * std::sqrt(3.0f) + 1e-5f);
    if (f < 25) early = std::max(early, Offset(path[f]));
    if (f >= 75) late = std::max(late, Offset(path[f]));
  }
  EXPECT_GT(early, 0.05f) << "it does shake";
  EXPECT_LT(late, early * 0.5f) << "and the last quarter is smaller";
  // Without fading the swings near the end are as big as the first.
  const std::vector<glm::vec3> steady = ShakePath(7, false);
  EXPECT_GT(Offset(steady[95]), 0.05f);
  EXPECT_EQ(steady[100], glm::vec3(1, 2, 3));
}

TEST_F(TweenTest, ShakeSwingsBackAndForthAndRepeatsWithTheSeed) {
  const std::vector<glm::vec3> a = ShakePath(7, false);
  EXPECT_EQ(a, ShakePath(7, false));
  EXPECT_NE(a, ShakePath(8, false));
  // Points every 1/50 s, i.e. every second frame; successive points lie on opposite sides
  // of the start when randomness is at most 90 degrees.
  const glm::vec3 home(1, 2, 3);
  int swings = 0;
  for (int f = 3; f < 99; f += 2) swings += glm::dot(a[f] - home, a[f - 2] - home) < 0.0f;
  EXPECT_GT(swings, 40);
}
