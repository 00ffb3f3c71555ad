// The pool of live tweens and their turn in the frame loop (after routines, before LateUpdate).
//
// Tweens live in fixed-size chunks, so a tween's storage never moves while a callback runs, and
// a killed tween's slot is reused only after the next tween step has begun. Transform tweens
// set the pose directly; only tweens of other values call through a getter and setter.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;

// What a tween drives: a getter and setter, or a part of its target transform's pose.
enum class TweenProperty : std::uint8_t {
  Custom,
  Position,        // world position
  LocalPosition,
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalScale,
  Rotation,        // world Euler angles, degrees
  LocalRotation,   // local Euler angles, degrees
  LookAt,          // world rotation towards a point fixed when the tween starts
  ShakePosition,   // local position through random points back to the start
};

class TweenSystem final : public EngineSystem {
 public:
  static constexpr int kDefaultCapacity = 200;  // tweens

  explicit TweenSystem(Engine& engine, int capacity = kDefaultCapacity);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The current engine's tween system, added on first use.
  static TweenSystem& Get();
  // The tween system of the engine owning `target` (the current one for a target no engine
  // owns): a tween runs on its target's clock.
  static TweenSystem& For(const Object* target);

  void OnPhase(FramePhase phase) override;

  void SetCapacity(int tweens);
  int capacity() const { return capacity_; }
  int liveCount() const { return live_; }

  // A new tween; the shortcuts fill in what their property needs right after.
  Tween Create(TweenProperty property, TweenValueKind kind, Ref<Object> target,
               const glm::vec4& end, float duration);
  void SetAccessors(const Tween& tween, std::function<glm::vec4()> getter,
                    std::function<void(const glm::vec4&)> setter);
  void SetRotateMode(const Tween& tween, RotateMode mode);
  void SetLookUp(const Tween& tween, const glm::vec3& worldUp);
  void SetShake(const Tween& tween, const glm::vec3& strength, int vibrato, float randomness,
                bool fadeOut);

  int KillAll(const Object& target, bool complete);
  int CountOf(const Object& target) const;

 private:
  friend class Tween;

  enum class SlotState : std::uint8_t { Free, Alive, Dead };

  // What the step reads every frame, kept small and together.
  struct Core {
    std::uint32_t generation = 1;
    SlotState state = SlotState::Free;
    TweenProperty property = TweenProperty::Custom;
    TweenValueKind kind = TweenValueKind::Float;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool started = false;
    bool unscaled = false;
    bool relative = false;
    bool beyond360 = false;
    bool hasTarget = false;
    bool hasOnUpdate = false;
    Object* target = nullptr;  // not owned; checked through targetSlot and targetGeneration
    std::uint32_t targetSlot = 0;
    std::uint32_t targetGeneration = 0;
    float delay = 0.0f;     // s still to wait
    float duration = 0.0f;  // s per loop
    float elapsed = 0.0f;   // s into the current loop
    int loops = 1;          // -1 endless
    int loop = 0;           // index of the current loop
    glm::vec4 start{0.0f};
    glm::vec4 end{0.0f};     // until started, the end as given (an offset when relative)
    glm::vec4 change{0.0f};  // end minus start (rotations: the turn per axis)
    // A rotation that turns one Euler axis only (the usual case) rebuilds just that axis'
    // part every frame: rotation = fixedBefore * turn about the axis * fixedAfter.
    int turnAxis = -1;  // 0 X, 1 Y, 2 Z; -1 all three are rebuilt
    glm::quat fixedBefore{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat fixedAfter{1.0f, 0.0f, 0.0f, 0.0f};
  };
  // What is touched at the start, at the end, or for custom tweens only.
  struct Hooks {
    std::function<glm::vec4()> getter;
    std::function<void(const glm::vec4&)> setter;
    TweenAction onStart;
    TweenAction onUpdate;
    TweenAction onComplete;
    glm::vec3 lookUp{0.0f, 1.0f, 0.0f};
    glm::vec3 shakeStrength{0.0f};
    int shakeVibrato = 10;
    float shakeRandomness = 90.0f;
    bool shakeFadeOut = true;
    std::vector<glm::vec3> shakePoints;  // offsets from the start; first and last are zero
  };
  static constexpr std::uint32_t kChunkBits = 8;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
  struct Chunk {
    std::array<Core, kChunkSize> core;
    std::array<Hooks, kChunkSize> hooks;
  };

  static TweenSystem* FindBySerial(std::uint32_t serial);

  Core& CoreAt(std::uint32_t i) { return chunks_[i >> kChunkBits]->core[i & (kChunkSize - 1)]; }
  const Core& CoreAt(std::uint32_t i) const {
    return chunks_[i >> kChunkBits]->core[i & (kChunkSize - 1)];
  }
  Hooks& HooksAt(std::uint32_t i) { return chunks_[i >> kChunkBits]->hooks[i & (kChunkSize - 1)]; }
  // The live tween a handle names, or null when it is gone.
  Core* Resolve(const Tween& tween);
  bool StillAlive(std::uint32_t i, std::uint32_t generation) const;
  bool TargetAlive(const Core& c) const;

  void Grow(std::size_t slots);
  void Collect();
  void Step(std::uint32_t i, float scaledDelta, float unscaledDelta);
  bool Startup(std::uint32_t i);  // false when the tween died in its on-start
  void Apply(std::uint32_t i);
  static glm::quat EulerRotation(const Core& c, const glm::vec3& degrees);
  void BuildShake(std::uint32_t i);
  void Retire(std::uint32_t i);
  void KillSlot(std::uint32_t i, bool complete);
  void Fire(std::uint32_t i, TweenAction Hooks::*which);

  Engine* engine_;  // not owned: the engine owns this system
  std::uint32_t serial_;
  int capacity_;
  int live_ = 0;
  int dead_ = 0;  // killed or done, not yet collected
  bool warnedCapacity_ = false;
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<std::uint32_t> active_;  // slots in creation order, alive or dead
  std::vector<std::uint32_t> free_;    // slots ready for reuse
};

}  // namespace engine
