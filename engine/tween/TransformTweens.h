// Tween shortcuts for a transform's pose: move, scale, rotate, look-at and shake.
//
// The target of each is the transform itself, so Tween::KillAll(transform) stops them and
// leaves the tweens of other components on the same object running.
#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// World position.
Tween TweenMove(Transform& transform, const glm::vec3& end, float duration);
Tween TweenLocalMove(Transform& transform, const glm::vec3& end, float duration);
// One axis of the local position; the other two stay free for other tweens.
Tween TweenLocalMoveX(Transform& transform, float end, float duration);
Tween TweenLocalMoveY(Transform& transform, float end, float duration);
Tween TweenLocalMoveZ(Transform& transform, float end, float duration);
// Local scale.
Tween TweenScale(Transform& transform, const glm::vec3& end, float duration);
Tween TweenScale(Transform& transform, float end, float duration);
// World or local Euler angles in degrees, each axis from its current angle.
Tween TweenRotate(Transform& transform, const glm::vec3& endDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotate(Transform& transform, const glm::vec3& endDegrees, float duration,
                       RotateMode mode = RotateMode::Fast);
// Turns the transform's +Z towards a world point; the goal rotation is fixed when the tween
// starts (after its delay), from where the transform stands then.
Tween TweenLookAt(Transform& transform, const glm::vec3& worldPoint, float duration,
                  const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});
// Shakes the local position through vibrato x duration random points (evenly spaced in time)
// and back to where it began. `strength` is the largest offset per axis; `randomness`
// (0 to 180 degrees) how far each swing leaves the line of the last; with `fadeOut` the
// swings shrink to nothing by the end. The easing shapes each leg from one point to the next.
// Random points come from the engine's Random, so a seeded run shakes the same way.
Tween TweenShakePosition(Transform& transform, float duration, const glm::vec3& strength,
                         int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween TweenShakePosition(Transform& transform, float duration, float strength = 1.0f,
                         int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

}  // namespace engine
