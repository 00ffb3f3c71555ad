// Places the confetti in front of the main camera and scales it with the camera's view.
#include "content/effects/ConfettiPlacement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace content {

void ConfettiPlacement::OnEnable() {
  if (!engine::Camera::main()) {
    engine::Log::Warning("ConfettiPlacement: no camera to show the confetti in; it stays where "
                         "it was");
    return;
  }
  Place();
}

void ConfettiPlacement::LateUpdate() { Place(); }

void ConfettiPlacement::Place() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Transform& view = camera->transform();
  const float size = camera->orthographicSize;
  const float scale = referenceSize > 0.0f && size > 0.0f && std::isfinite(size)
                          ? size / referenceSize
                          : 1.0f;
  transform().SetPosition(view.position() + view.forward() * distance +
                          view.up() * (height * size));
  transform().SetRotation(view.rotation());
  // The emitters spread across the view's width; the shape of their flight scales with it.
  transform().SetLocalScale(glm::vec3(scale));
  if (scale == scale_) return;
  const float k = scale / scale_;
  auto effects = gameObject().GetComponentsInChildren<engine::ParticleSystem>(true);
  for (engine::ParticleSystem* p : effects) {
    p->startSize *= k;
    p->startSpeed *= k;
    p->shapeRadius *= k;
    p->gravityModifier *= k;
  }
  scale_ = scale;
}

}  // namespace content
