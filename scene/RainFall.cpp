// Moves the rain's streak layers down and keeps the rain over the camera's view.
#include "scene/RainFall.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

glm::vec3 RainFall::Focus() const {
  const engine::Camera* camera = engine::Camera::MainOf(engine());
  if (!camera) return {0.0f, groundY, 0.0f};
  const engine::Transform& t = camera->transform();
  const glm::vec3 forward = t.forward();
  const glm::vec3 from = t.position();
  // A camera that does not look down sees no ground: the rain stands below it.
  if (forward.y > -1e-3f) return {from.x, groundY, from.z};
  const float along = (groundY - from.y) / forward.y;
  return from + forward * along;
}

void RainFall::OnEnable() {
  fallen_.assign(layers.size(), 0.0f);
  for (std::size_t i = 0; i < layers.size(); ++i) fallen_[i] = layers[i].phase;
  Fall(0.0f);
}

void RainFall::LateUpdate() { Fall(engine().time().deltaTime); }

void RainFall::Fall(float seconds) {
  transform().SetPosition(Focus());
  if (!(height > 0.0f)) return;
  fallen_.resize(layers.size(), 0.0f);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Layer& layer = layers[i];
    // Kept within one height, so hours of rain fall as smoothly as the first second.
    fallen_[i] = std::fmod(fallen_[i] + layer.speed * seconds, height);
    if (fallen_[i] < 0.0f) fallen_[i] += height;
    if (!layer.streaks) continue;
    // The lower copy sinks below the ground by up to one height while the upper one comes
    // down through the column.
    glm::vec3 at = layer.streaks->localPosition();
    at.y = -fallen_[i];
    layer.streaks->SetLocalPosition(at);
  }
}
