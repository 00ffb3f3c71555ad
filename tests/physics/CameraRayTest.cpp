// The orthographic camera under the game's diagonal view: world points to screen points and
// rays back through them, checked against colliders.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class CameraRayTest : public ::testing::Test {
 protected:
  Engine engine;
  Camera* camera = nullptr;
  const glm::vec3 target{2, 0, 3};

  void SetUp() override {
    Screen::Set(1080, 1920);
    GameObject& o = engine.CreateGameObject("Main Camera");
    o.tag = "MainCamera";
    o.transform().SetPosition(target + glm::vec3(-20, 20, -20));
    o.transform().SetEulerAngles({35, 45, 0});
    camera = &o.AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
  }
};

}  // namespace

TEST_F(CameraRayTest, DiagonalViewLooksDownAtTheTargetWithScreenAxesTheRightWay) {
  ASSERT_EQ(Camera::main(), camera);
  const glm::vec3 f = camera->transform().forward();
  EXPECT_GT(glm::dot(f, glm::normalize(glm::vec3(20, -20, 20))), 0.999f);

  // The target sits on the vertical middle line, a little below the centre: the view tilts
  // 35 degrees while the offset drops at 35.26, so the view passes just above the target.
  const glm::vec3 centre = camera->WorldToScreenPoint(target);
  const float below = glm::length(glm::vec3(20, 20, 20)) *
                      std::sin(glm::radians(glm::degrees(std::asin(1.0f / std::sqrt(3.0f))) - 35.0f));
  EXPECT_NEAR(centre.x, 540.0f, 0.5f);
  EXPECT_NEAR(centre.y, 960.0f - below * 192.0f, 0.5f);
  EXPECT_NEAR(centre.z, glm::length(glm::vec3(20, 20, 20)), 0.05f);

  // Screen right is world (+1, 0, -1); world up shows higher on the screen; an orthographic
  // size of 5 puts 10 world units across the screen's height.
  const glm::vec3 right = camera->WorldToScreenPoint(target + glm::vec3(0.70710678f, 0, -0.70710678f));
  EXPECT_NEAR(right.x - centre.x, 1920.0f / 10.0f, 0.5f);
  EXPECT_NEAR(right.y, centre.y, 0.5f);
  const glm::vec3 up = camera->WorldToScreenPoint(target + camera->transform().up());
  EXPECT_NEAR(up.y - centre.y, 192.0f, 0.5f);
  EXPECT_NEAR(up.x, centre.x, 0.5f);
}

TEST_F(CameraRayTest, WorldPointProjectedAndCastBackHitsIt) {
  const glm::vec3 points[] = {{0, 0, 0}, {2, 0, 3}, {-3, 0.5f, 4}, {5, 1, -2}, {1.5f, 0.2f, 6}};
  for (const glm::vec3& p : points) {
    Engine local;
    Screen::Set(1080, 1920);
    GameObject& cam = local.CreateGameObject("Camera");
    cam.transform().SetPosition(target + glm::vec3(-20, 20, -20));
    cam.transform().SetEulerAngles({35, 45, 0});
    Camera& c = cam.AddComponent<Camera>();
    GameObject& marker = local.CreateGameObject("Marker");
    marker.transform().SetPosition(p);
    marker.transform().SetLocalScale(glm::vec3(0.1f));
    marker.AddComponent<SphereCollider>();
    // A decoy one unit beside the point on screen must not be the hit.
    GameObject& decoy = local.CreateGameObject("Decoy");
    decoy.transform().SetPosition(p + cam.transform().right());
    decoy.transform().SetLocalScale(glm::vec3(0.1f));
    decoy.AddComponent<SphereCollider>();

    const glm::vec3 screen = c.WorldToScreenPoint(p);
    const Ray ray = c.ScreenPointToRay(glm::vec2(screen));
    EXPECT_NEAR(glm::dot(ray.direction, cam.transform().forward()), 1.0f, 1e-5f);
    const glm::vec3 back = c.ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);

    const auto hits = Physics::RaycastAll(ray, 100.0f);
    ASSERT_EQ(hits.size(), 1u) << p.x << "," << p.y << "," << p.z;
    EXPECT_EQ(hits[0].collider->name(), "Marker");
    EXPECT_NEAR(hits[0].distance, screen.z - c.nearClipPlane - 0.05f, 1e-2f);
  }
}

TEST_F(CameraRayTest, RaysFollowTheScreenSizeAndAspect) {
  // The same world point lands on the same relative spot of a wider screen only vertically:
  // the height is fixed by the orthographic size, the width follows the aspect.
  const glm::vec3 p = target + glm::vec3(1, 0, -1);
  const glm::vec3 tall = camera->WorldToScreenPoint(p);
  Screen::Set(1920, 1080);
  const glm::vec3 wide = camera->WorldToScreenPoint(p);
  EXPECT_NEAR((wide.x - 960.0f), (tall.x - 540.0f) * (1080.0f / 1920.0f), 0.5f);
  const Ray ray = camera->ScreenPointToRay(glm::vec2(wide));
  const glm::vec3 toPoint = p - ray.origin;
  EXPECT_NEAR(glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction)), 0.0f, 1e-3f);
  Screen::Set(1080, 1920);
}
