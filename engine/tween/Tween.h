// A handle to one running value tween, with the builder calls that configure it.
//
// A tween drives one value of a target object from its current value to an end value over a
// duration: a field of a component, a transform's pose, a camera's size. The target decides
// its life: when the target is destroyed the tween dies quietly, and killing the tweens of a
// target stops exactly the tweens made on it. Deactivating the target does not stop them.
//
//   Tween::To(&image, [&image] { return image.color(); },
//             [&image](const glm::vec4& c) { image.SetColor(c); }, glm::vec4(1), 0.5f)
//       .SetDelay(0.3f).SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::Yoyo);
//
// The getter and setter may capture the target by reference: they are only called while the
// target is alive. The start value is read through the getter when the delay ends, just
// before on-start fires.
//
// Shortcuts of later layers are one line each on top of To or Field:
//
//   inline Tween TweenFade(Image& i, float alpha, float d) {
//     return Tween::To(&i, [&i] { return i.color().a; }, [&i](float a) { i.SetAlpha(a); }, alpha, d);
//   }
//   inline Tween TweenOrthoSize(Camera& c, float size, float d) {
//     return Tween::Field(&c, &Camera::orthographicSize, size, d);
//   }
//
// (colour, alpha of an alpha group, fill amount, size and anchored position the same way).
// The transform shortcuts are in engine/tween/TransformTweens.h.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

// Restart jumps back to the start for every loop; Yoyo runs back and forth, each direction
// counting as one loop; Incremental adds the change again on every loop.
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

// How a rotation tween treats Euler angles. Fast turns each axis the shortest way (at most
// 180 degrees); FastBeyond360 turns each axis by exactly end minus start (720 is two turns).
enum class RotateMode : std::uint8_t { Fast, FastBeyond360 };

// The kinds of value a tween can drive. All of them travel as a glm::vec4 inside the pool.
enum class TweenValueKind : std::uint8_t { Float, Vec2, Vec3, Vec4, Quat };

using TweenAction = std::function<void()>;

template <class T>
struct TweenValueTraits;
template <>
struct TweenValueTraits<float> {
  static constexpr TweenValueKind kind = TweenValueKind::Float;
  static glm::vec4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
  static float Unpack(const glm::vec4& v) { return v.x; }
};
template <>
struct TweenValueTraits<glm::vec2> {
  static constexpr TweenValueKind kind = TweenValueKind::Vec2;
  static glm::vec4 Pack(const glm::vec2& v) { return {v, 0.0f, 0.0f}; }
  static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValueTraits<glm::vec3> {
  static constexpr TweenValueKind kind = TweenValueKind::Vec3;
  static glm::vec4 Pack(const glm::vec3& v) { return {v, 0.0f}; }
  static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValueTraits<glm::vec4> {  // colours: RGBA, 0 to 1
  static constexpr TweenValueKind kind = TweenValueKind::Vec4;
  static glm::vec4 Pack(const glm::vec4& v) { return v; }
  static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};
template <>
struct TweenValueTraits<glm::quat> {  // runs the shortest arc (slerp)
  static constexpr TweenValueKind kind = TweenValueKind::Quat;
  static glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
  static glm::quat Unpack(const glm::vec4& v) {
    glm::quat q;
    q.x = v.x;
    q.y = v.y;
    q.z = v.z;
    q.w = v.w;
    return q;
  }
};

template <class Getter>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

// Cheap to copy and safe to keep: once the tween has completed, was killed or lost its target,
// every call on the handle does nothing and IsActive() is false. A default handle is empty.
class Tween {
 public:
  Tween() = default;

  // A tween of any value the getter returns (float, glm::vec2, glm::vec3, glm::vec4 colour or
  // glm::quat). `target` may be empty for a value no object owns; such a tween runs until it
  // completes or is killed through its handle.
  template <class Getter, class Setter>
  static Tween To(Ref<Object> target, Getter getter, Setter setter,
                  const TweenValueOf<Getter>& end, float duration) {
    using Traits = TweenValueTraits<TweenValueOf<Getter>>;
    return MakeCustom(
        target, Traits::kind, [g = std::move(getter)]() mutable { return Traits::Pack(g()); },
        [s = std::move(setter)](const glm::vec4& v) mutable { s(Traits::Unpack(v)); },
        Traits::Pack(end), duration);
  }

  // A tween of a plain field of the target: Tween::Field(&camera, &Camera::orthographicSize,
  // 5.0f, 0.5f).
  template <class Obj, class T>
  static Tween Field(Obj* target, T Obj::*field, const std::type_identity_t<T>& end,
                     float duration) {
    if (!target) {
      WarnNoTarget();
      return Tween();
    }
    return To(
        Ref<Object>(target), [target, field] { return target->*field; },
        [target, field](const T& v) { target->*field = v; }, end, duration);
  }

  // --- configuration, meant right after creation (delay and relative count until it starts) ---
  // Each returns a copy of the handle, so a chain of calls can end in an assignment.
  Tween SetDelay(float seconds);                                 // default 0
  Tween SetEase(Ease ease);                                      // default OutQuad
  Tween SetLoops(int loops, LoopType type = LoopType::Restart);  // default 1; -1 endless
  Tween SetRelative(bool relative = true);  // end is an offset from the start value
  Tween SetUpdate(bool ignoreTimeScale);    // true: runs on unscaled time
  Tween OnStart(TweenAction action);        // once, when the delay has passed
  Tween OnUpdate(TweenAction action);       // every frame the value moves, after it was set
  // Once at the end; an endless tween only fires it when killed with completing.
  Tween OnComplete(TweenAction action);

  // --- state ---
  bool IsActive() const;   // waiting for its delay or running
  bool IsStarted() const;  // the delay has passed and the start value was read
  // Stops the tween. Without completing, the value stays where it is and on-complete does not
  // fire; with completing, the value jumps to its end (a tween still in its delay starts
  // first) and on-complete fires.
  void Kill(bool complete = false);

  // --- every tween of a target ---
  // Kills each tween made on `target` (not those of other components of its object) and
  // returns how many there were.
  static int KillAll(const Object& target, bool complete = false);
  static int CountOf(const Object& target);
  // Room for this many tweens at once in the current engine; the pool grows beyond it when
  // needed and says so in the log once.
  static void SetCapacity(int tweens);

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenSystem;
  Tween(std::uint32_t system, std::uint32_t index, std::uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}
  static void WarnNoTarget();
  static Tween MakeCustom(Ref<Object> target, TweenValueKind kind,
                          std::function<glm::vec4()> getter,
                          std::function<void(const glm::vec4&)> setter, const glm::vec4& end,
                          float duration);

  std::uint32_t system_ = 0;  // serial of the pool's system; 0 for an empty handle
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
