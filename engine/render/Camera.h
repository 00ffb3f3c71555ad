// An orthographic camera: what the 3D view shows, and the conversions between screen points,
// rays and world points that touch handling needs. The world is left-handed: +X right, +Y up,
// +Z forward.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"

namespace engine {

class Camera : public Cloneable<Camera> {
 public:
  float orthographicSize = 5.0f;  // world units from the view's centre to its top edge
  float nearClipPlane = 0.3f;     // world units along the view direction
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // clear colour, RGBA 0..1
  int depth = 0;  // cameras draw in increasing depth

  // The first enabled camera tagged "MainCamera", else the first enabled camera, of the
  // current engine (main) or of `engine` (MainOf: the one its renderer draws through).
  static Camera* main();
  static Camera* MainOf(const Engine& engine);

  float aspect() const;  // screen width / height
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  // Screen point in pixels (origin bottom-left) to a ray starting on the near plane.
  Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
  // World point to screen pixels; z is the distance in front of the camera.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // Screen pixels plus a distance in front of the camera, to a world point.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
