// The transform shortcuts: each names its property; the pool does the rest.
#include "engine/tween/TransformTweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Turns calls on a Transform into tweens created in the TweenSystem of that transform's engine.
// Each shortcut picks a property, a value kind and an end value packed into a vec4, and Make hands
// them to Create with the transform as target. Rotation, look-at and shake need more than an end
// value, so they set the rest on the new tween through a second call to the same system before
// returning the handle.
Tween Make(Transform& t, TweenProperty property, TweenValueKind kind, const glm::vec4& end,
           float duration) {
  return t.engine().System<TweenSystem>().Create(property, kind, Ref<Object>(&t), end, duration);
}

}  // namespace

Tween TweenMove(Transform& t, const glm::vec3& end, float duration) {
  return Make(t, TweenProperty::Position, TweenValueKind::Vec3, glm::vec4(end, 0.0f), duration);
}
Tween TweenLocalMove(Transform& t, const glm::vec3& end, float duration) {
  return Make(t, TweenProperty::LocalPosition, TweenValueKind::Vec3, glm::vec4(end, 0.0f),
              duration);
}
Tween TweenLocalMoveX(Transform& t, float end, float duration) {
  return Make(t, TweenProperty::LocalPositionX, TweenValueKind::Float, glm::vec4(end, 0, 0, 0),
              duration);
}
Tween TweenLocalMoveY(Transform& t, float end, float duration) {
  // The end value sits in x whichever axis moves, and the property alone selects the axis: an end
  // of 3 is passed as (3, 0, 0, 0) with LocalPositionY.
  return Make(t, TweenProperty::LocalPositionY, TweenValueKind::Float, glm::vec4(end, 0, 0, 0),
              duration);
}
Tween TweenLocalMoveZ(Transform& t, float end, float duration) {
  return Make(t, TweenProperty::LocalPositionZ, TweenValueKind::Float, glm::vec4(end, 0, 0, 0),
              duration);
}
Tween TweenScale(Transform& t, const glm::vec3& end, float duration) {
  return Make(t, TweenProperty::LocalScale, TweenValueKind::Vec3, glm::vec4(end, 0.0f), duration);
}
Tween TweenScale(Transform& t, float end, float duration) {
  // One factor for all three axes: 2 becomes (2, 2, 2).
  return TweenScale(t, glm::vec3(end), duration);
}

Tween TweenRotate(Transform& t, const glm::vec3& endDegrees, float duration, RotateMode mode) {
  Tween tween = Make(t, TweenProperty::Rotation, TweenValueKind::Vec3,
                     glm::vec4(endDegrees, 0.0f), duration);
  t.engine().System<TweenSystem>().SetRotateMode(tween, mode);
  return tween;
}
Tween TweenLocalRotate(Transform& t, const glm::vec3& endDegrees, float duration,
                       RotateMode mode) {
  Tween tween = Make(t, TweenProperty::LocalRotation, TweenValueKind::Vec3,
                     glm::vec4(endDegrees, 0.0f), duration);
  t.engine().System<TweenSystem>().SetRotateMode(tween, mode);
  return tween;
}

Tween TweenLookAt(Transform& t, const glm::vec3& worldPoint, float duration,
                  const glm::vec3& worldUp) {
  // The end slot carries the world point here, not a rotation, although the value kind is Quat.
  Tween tween = Make(t, TweenProperty::LookAt, TweenValueKind::Quat,
                     glm::vec4(worldPoint, 0.0f), duration);
  t.engine().System<TweenSystem>().SetLookUp(tween, worldUp);
  return tween;
}

Tween TweenShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                         float randomness, bool fadeOut) {
  // A shake has no destination, so the end is zero; what shapes the motion goes in through
  // SetShake.
  Tween tween = Make(t, TweenProperty::ShakePosition, TweenValueKind::Vec3, glm::vec4(0.0f),
                     duration);
  t.engine().System<TweenSystem>().SetShake(tween, strength, vibrato, randomness, fadeOut);
  return tween;
}
Tween TweenShakePosition(Transform& t, float duration, float strength, int vibrato,
                         float randomness, bool fadeOut) {
  return TweenShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

}  // namespace engine
