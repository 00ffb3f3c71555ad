// Tween shortcuts for what the renderer draws: a camera's orthographic size and the colour or
// alpha of a renderer's own material. The target of each is the component it acts on.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace engine {

inline Tween TweenOrthoSize(Camera& c, float end, float duration) {
  return Tween::Field(&c, &Camera::orthographicSize, end, duration);
}
inline Tween TweenColor(MeshRenderer& r, const glm::vec4& end, float duration) {
  return Tween::To(&r, [&r] { return r.material().color; }, [&r](const glm::vec4& c) { r.material().color = c; }, end, duration);
}
inline Tween TweenFade(MeshRenderer& r, float alpha, float duration) {
  return Tween::To(&r, [&r] { return r.material().color.w; }, [&r](float a) { r.material().color.w = a; }, alpha, duration);
}

}  // namespace engine
