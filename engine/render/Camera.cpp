// Orthographic projection and the screen-ray conversions.
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {
// Keeps one list of enabled cameras for the whole process and converts between screen pixels and
// world space for an orthographic view. OnEnable and OnDisable maintain the list, and MainOf picks
// one engine's camera from it. The projection and ScreenToWorldPoint both derive the view's
// half-width from orthographicSize and aspect(), so a change to one must be matched in the other
// or picking drifts from the picture.
std::vector<Ref<Camera>>& Enabled() {
  static std::vector<Ref<Camera>> cameras;  // enabled cameras, oldest first
  return cameras;
}
}  // namespace

void Camera::OnEnable() { Enabled().emplace_back(this); }

void Camera::OnDisable() {
  auto& list = Enabled();
  // Also sweeps out references that have gone empty.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const Ref<Camera>& c) { return !c || c.get() == this; }),
             list.end());
}

Camera* Camera::main() { return Engine::HasCurrent() ? MainOf(Engine::Current()) : nullptr; }

Camera* Camera::MainOf(const Engine& engine) {
  Camera* first = nullptr;
  for (const Ref<Camera>& c : Enabled()) {
    // The list spans engines, so cameras of the others are skipped here.
    if (!c || !c->isActiveAndEnabled() || &c->engine() != &engine) continue;
    if (c->CompareTag("MainCamera")) return c.get();
    // Only a fallback: a tagged camera later in the list still wins.
    if (!first) first = c.get();
  }
  return first;
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  const glm::vec3 p = t.position();
  return glm::lookAtLH(p, p + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
  const float h = orthographicSize;
  // Size 5 on a 1920 x 1080 screen gives a half-width of about 8.89.
  const float w = h * aspect();
  return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const glm::vec2& s) const {
  const glm::vec3 origin = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
  // Orthographic rays are parallel, so the direction is the same for every pixel.
  return Ray{origin, transform().forward()};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.0f);
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // Measured from the camera's position, not the near plane, so the result can go straight back
  // into ScreenToWorldPoint.
  const float distance = glm::dot(world - transform().position(), transform().forward());
  return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
          (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), distance};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
  const Transform& t = transform();
  const float h = orthographicSize;
  const float w = h * aspect();
  // Maps 0..width to -1..1: x = 1440 of 1920 gives 0.5, half-way from the centre to the right
  // edge.
  const float nx = s.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
  const float ny = s.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
  return t.position() + t.right() * (nx * w) + t.up() * (ny * h) + t.forward() * s.z;
}

}  // namespace engine
