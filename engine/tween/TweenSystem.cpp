// The tween pool and the step that advances every live tween once per frame.
//
// Sections: registry and set-up | creation and configuration | killing | the step | values
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/ext/quaternion_exponential.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Serials start at 1 because 0 marks an empty handle. The counter only goes up, so a handle that
// outlives its system does not match a system created later.
struct Registry {
  std::vector<TweenSystem*> systems;
  std::uint32_t nextSerial = 1;
};

Registry& Systems() {
  static Registry registry;
  return registry;
}

// fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
// enough. For example 270 becomes -90, -200 becomes 160, and exactly 180 or -180 stays as it is.
float WrapHalfTurn(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

glm::vec3 Xyz(const glm::vec4& v) { return {v.x, v.y, v.z}; }

glm::quat ToQuat(const glm::vec4& v) { return TweenValueTraits<glm::quat>::Unpack(v); }
glm::vec4 FromQuat(const glm::quat& q) { return TweenValueTraits<glm::quat>::Pack(q); }

// Negative, infinite and NaN times become 0 with a warning, so the divisions by duration in the
// step work on a finite number. `what` only names the value in the log.
float SafeSeconds(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  Log::Warning(std::string("Tween: ") + what + " " + std::to_string(seconds) +
               " is not a time; using 0");
  return 0.0f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// registry and set-up

TweenSystem::TweenSystem(Engine& engine, int capacity)
    : engine_(&engine), serial_(Systems().nextSerial++), capacity_(std::max(1, capacity)) {
  Systems().systems.push_back(this);
  Grow(static_cast<std::size_t>(capacity_));
}

TweenSystem::~TweenSystem() { std::erase(Systems().systems, this); }

// Returns null for the empty handle's serial and for a system that has been destroyed, since the
// destructor takes it out of the registry. The search is linear over the living systems.
TweenSystem* TweenSystem::FindBySerial(std::uint32_t serial) {
  if (serial == 0) return nullptr;
  for (TweenSystem* s : Systems().systems) {
    if (s->serial_ == serial) return s;
  }
  return nullptr;
}

TweenSystem& TweenSystem::Get() { return Engine::Current().System<TweenSystem>(); }

TweenSystem& TweenSystem::For(const Object* target) {
  return Engine::Of(target).System<TweenSystem>();
}

// A lower capacity only moves the warning threshold, since Grow does not release chunks. Clearing
// the flag lets the warning appear once more for the new limit.
void TweenSystem::SetCapacity(int tweens) {
  if (tweens < 1) {
    Log::Warning("Tween: capacity " + std::to_string(tweens) + " is too small; keeping " +
                 std::to_string(capacity_));
    return;
  }
  capacity_ = tweens;
  warnedCapacity_ = false;
  Grow(static_cast<std::size_t>(tweens));
}

// Rounds up to whole chunks of 256 slots: asking for 200 on an empty pool adds one chunk, and
// asking for 257 when 256 exist adds another. Existing chunks stay where they are, so references
// to a Core or Hooks survive growth.
void TweenSystem::Grow(std::size_t slots) {
  const std::size_t have = chunks_.size() * kChunkSize;
  if (slots <= have) return;
  const std::size_t add = (slots - have + kChunkSize - 1) / kChunkSize;
  for (std::size_t c = 0; c < add; ++c) {
    const auto first = static_cast<std::uint32_t>(chunks_.size() * kChunkSize);
    chunks_.push_back(std::make_unique<Chunk>());
    // Lowest slots first out of the free list, so the step walks memory in order.
    for (std::uint32_t i = kChunkSize; i-- > 0;) free_.push_back(first + i);
  }
  // Slots left over from earlier use may still be in the list, so the whole list is sorted in
  // descending order. Create takes from the back, which is then the lowest index.
  std::sort(free_.begin(), free_.end(), std::greater<>());
  active_.reserve(chunks_.size() * kChunkSize);
}

// ---------------------------------------------------------------------------------------------
// creation and configuration

Tween TweenSystem::Create(TweenProperty property, TweenValueKind kind, Ref<Object> target,
                          const glm::vec4& end, float duration) {
  // Growth happens here only when no slot is free, and it adds exactly one chunk.
  if (free_.empty()) Grow(chunks_.size() * kChunkSize + kChunkSize);
  const std::uint32_t i = free_.back();
  free_.pop_back();
  Core& c = CoreAt(i);
  // The generation has to survive the reset. Retire raised it when the slot's last tween ended,
  // and starting again from the default could make an old handle match the new tween.
  const std::uint32_t generation = c.generation;
  c = Core{};
  c.generation = generation;
  c.state = SlotState::Alive;
  c.property = property;
  c.kind = kind;
  // The slot and generation are stored beside the pointer so that TargetAlive can tell whether the
  // target still exists without dereferencing it.
  if (Object* t = target.get()) {
    c.hasTarget = true;
    c.target = t;
    c.targetSlot = t->slot();
    c.targetGeneration = t->generation();
  }
  c.duration = SafeSeconds(duration, "duration");
  c.end = end;
  active_.push_back(i);
  if (++live_ > capacity_ && !warnedCapacity_) {
    warnedCapacity_ = true;
    Log::Warning("Tween: more than " + std::to_string(capacity_) +
                 " tweens at once; the pool grows (raise the tween capacity to avoid this)");
  }
  return Tween(serial_, i, generation);
}

// A handle resolves only if it belongs to this system, its index lies within the pool, its
// generation matches and the slot is alive. The bounds test must come before CoreAt, which indexes
// the chunks unchecked.
TweenSystem::Core* TweenSystem::Resolve(const Tween& tween) {
  if (tween.system_ != serial_ || tween.index_ >= chunks_.size() * kChunkSize) return nullptr;
  Core& c = CoreAt(tween.index_);
  return c.generation == tween.generation_ && c.state == SlotState::Alive ? &c : nullptr;
}

// Used after every callback that may have killed the tween. The caller saves the generation
// beforehand, because Retire raises it and the slot alone would not identify the same tween.
bool TweenSystem::StillAlive(std::uint32_t i, std::uint32_t generation) const {
  const Core& c = CoreAt(i);
  return c.generation == generation && c.state == SlotState::Alive;
}

// A tween made without a target counts as alive here, so it ends only by finishing or being
// killed.
bool TweenSystem::TargetAlive(const Core& c) const {
  return !c.hasTarget || Object::IsAlive(c.targetSlot, c.targetGeneration);
}

void TweenSystem::SetAccessors(const Tween& tween, std::function<glm::vec4()> getter,
                               std::function<void(const glm::vec4&)> setter) {
  if (!Resolve(tween)) return;
  Hooks& h = HooksAt(tween.index_);
  h.getter = std::move(getter);
  h.setter = std::move(setter);
}

// Startup reads this flag when it works out the turn, so a change after the tween has started has
// no effect on it.
void TweenSystem::SetRotateMode(const Tween& tween, RotateMode mode) {
  if (Core* c = Resolve(tween)) c->beyond360 = mode == RotateMode::FastBeyond360;
}

void TweenSystem::SetLookUp(const Tween& tween, const glm::vec3& worldUp) {
  if (Resolve(tween)) HooksAt(tween.index_).lookUp = worldUp;
}

// These are only parameters. The points themselves are drawn in BuildShake when the tween starts,
// so the call has to come before that.
void TweenSystem::SetShake(const Tween& tween, const glm::vec3& strength, int vibrato,
                           float randomness, bool fadeOut) {
  if (!Resolve(tween)) return;
  Hooks& h = HooksAt(tween.index_);
  h.shakeStrength = strength;
  h.shakeVibrato = vibrato;
  h.shakeRandomness = randomness;
  h.shakeFadeOut = fadeOut;
}

// ---------------------------------------------------------------------------------------------
// killing

void TweenSystem::Retire(std::uint32_t i) {
  Core& c = CoreAt(i);
  c.state = SlotState::Dead;
  ++c.generation;  // every handle to it reads as gone from now on
  --live_;
  ++dead_;
}

void TweenSystem::Fire(std::uint32_t i, TweenAction Hooks::*which) {
  // The action is moved out while it runs: it may create tweens or kill this one.
  TweenAction action = std::move(HooksAt(i).*which);
  // A moved-from std::function is in an unspecified state, so the hook is emptied explicitly. This
  // also means an action fires once unless it is set again.
  HooksAt(i).*which = nullptr;
  if (action) action();
}

// Without completing, or when the target is gone, the tween is retired with no value written and
// no action fired. With completing, it is started if needed, set to its final value, retired, and
// only then is on-complete fired, so the handle already reads as inactive inside that action.
void TweenSystem::KillSlot(std::uint32_t i, bool complete) {
  Core& c = CoreAt(i);
  if (c.state != SlotState::Alive) return;
  if (!complete || !TargetAlive(c)) {
    Retire(i);
    return;
  }
  const std::uint32_t generation = c.generation;
  if (!c.started && !Startup(i)) return;
  if (!StillAlive(i, generation)) return;
  // The end of the last loop; an endless tween ends its current loop.
  if (c.loops >= 0) c.loop = std::max(0, c.loops - 1);
  // Puts the progress of the current loop at 1. On an odd Yoyo loop Apply mirrors that to 0, so a
  // tween with two loops ends on its start value.
  c.elapsed = c.duration;
  Apply(i);
  if (!StillAlive(i, generation)) return;
  Retire(i);
  Fire(i, &Hooks::onComplete);
}

// Walks by index because completing a tween can run actions that append to active_ and reallocate
// it. Killing does not remove entries, so the first n positions stay valid.
int TweenSystem::KillAll(const Object& target, bool complete) {
  int killed = 0;
  const std::size_t n = active_.size();  // tweens made by on-complete actions are spared
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t i = active_[k];
    const Core& c = CoreAt(i);
    if (c.state != SlotState::Alive || !c.hasTarget || c.targetSlot != target.slot() ||
        c.targetGeneration != target.generation()) {
      continue;
    }
    ++killed;
    KillSlot(i, complete);
  }
  return killed;
}

int TweenSystem::CountOf(const Object& target) const {
  int count = 0;
  for (std::uint32_t i : active_) {
    const Core& c = CoreAt(i);
    if (c.state == SlotState::Alive && c.hasTarget && c.targetSlot == target.slot() &&
        c.targetGeneration == target.generation()) {
      ++count;
    }
  }
  return count;
}

// ---------------------------------------------------------------------------------------------
// the step

void TweenSystem::Collect() {
  if (dead_ == 0) return;
  dead_ = 0;
  std::size_t kept = 0;
  for (std::uint32_t i : active_) {
    Core& c = CoreAt(i);
    if (c.state == SlotState::Alive) {
      active_[kept++] = i;
    } else if (c.state == SlotState::Dead) {
      c.state = SlotState::Free;
      Hooks& h = HooksAt(i);
      h.getter = nullptr;
      h.setter = nullptr;
      h.onStart = nullptr;
      h.onUpdate = nullptr;
      h.onComplete = nullptr;
      h.shakePoints.clear();  // keeps its capacity for the next shake
      h.lookUp = glm::vec3(0.0f, 1.0f, 0.0f);
      free_.push_back(i);
    }
  }
  active_.resize(kept);
}

void TweenSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  // Frees what was killed since the last step. The call after the loop does the same for tweens
  // that ended during it. No compaction happens in between, so the indices stay valid while
  // actions run.
  Collect();
  const TimeState& time = engine_->time();
  // Tweens made during this step (by their own actions) wait for the next frame.
  const std::size_t n = active_.size();
  for (std::size_t k = 0; k < n; ++k) Step(active_[k], time.deltaTime, time.unscaledDeltaTime);
  Collect();
}

// Reads the start value, turns the end as given into a final end and change, then fires on-start.
// The relative flag and the rotate mode are consumed here. Returns false if the getter or the
// on-start action killed the tween, and the caller must then stop touching it.
bool TweenSystem::Startup(std::uint32_t i) {
  Core& c = CoreAt(i);
  Hooks& h = HooksAt(i);
  const std::uint32_t generation = c.generation;
  // Every property but Custom acts on a transform.
  Transform* t = c.property == TweenProperty::Custom ? nullptr : static_cast<Transform*>(c.target);
  switch (c.property) {
    case TweenProperty::Custom:
      if (h.getter) c.start = h.getter();
      break;
    case TweenProperty::Position: c.start = glm::vec4(t->position(), 0.0f); break;
    case TweenProperty::LocalPosition:
    case TweenProperty::ShakePosition: c.start = glm::vec4(t->localPosition(), 0.0f); break;
    // Single-axis tweens keep their number in the x component whichever axis they drive; Apply
    // reads it back from there.
    case TweenProperty::LocalPositionX: c.start.x = t->localPosition().x; break;
    case TweenProperty::LocalPositionY: c.start.x = t->localPosition().y; break;
    case TweenProperty::LocalPositionZ: c.start.x = t->localPosition().z; break;
    case TweenProperty::LocalScale: c.start = glm::vec4(t->localScale(), 0.0f); break;
    case TweenProperty::Rotation: c.start = glm::vec4(t->eulerAngles(), 0.0f); break;
    case TweenProperty::LocalRotation: c.start = glm::vec4(t->localEulerAngles(), 0.0f); break;
    case TweenProperty::LookAt: {
      const glm::quat from = t->rotation();
      glm::quat goal = from;
      // Until now `end` held the point to look at; below it is replaced by the goal rotation. If
      // the point practically coincides with the position there is no direction to normalise, and
      // the goal stays the current rotation.
      glm::vec3 dir = Xyz(c.end) - t->position();
      if (glm::dot(dir, dir) > 1e-12f) {
        dir = glm::normalize(dir);
        glm::vec3 up = glm::dot(h.lookUp, h.lookUp) > 1e-12f ? glm::normalize(h.lookUp)
                                                             : glm::vec3(0, 1, 0);
        // A look rotation is undefined when the direction runs along the up vector. Within about
        // 0.8 degrees of that, Z takes over as up, or X when the direction itself is mostly along
        // Z.
        if (std::abs(glm::dot(dir, up)) > 0.9999f) {
          up = std::abs(dir.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        }
        goal = glm::quatLookAtLH(dir, up);  // the same framing as Transform::LookAt
      }
      c.start = FromQuat(from);
      c.end = FromQuat(goal);
      break;
    }
  }
  if (!StillAlive(i, generation)) return false;  // the getter killed it
  // Set before on-start fires, so an action that kills the tween with completing does not run the
  // start a second time.
  c.started = true;

  switch (c.property) {
    case TweenProperty::Rotation:
    case TweenProperty::LocalRotation: {
      // With relative, `end` already is the turn. In Fast mode a relative turn is wrapped too.
      // Example: from 350 to 10 the raw turn is -340, which wraps to 20, so the tween runs from
      // 350 to 370.
      glm::vec3 turn = Xyz(c.end) - (c.relative ? glm::vec3(0.0f) : Xyz(c.start));
      if (!c.beyond360) {
        turn = {WrapHalfTurn(turn.x), WrapHalfTurn(turn.y), WrapHalfTurn(turn.z)};
      }
      // Angles read back from a rotation carry float noise; a turn this small is none.
      for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(turn[axis]) < 1e-3f) turn[axis] = 0.0f;
      }
      c.change = glm::vec4(turn, 0.0f);
      c.end = c.start + c.change;
      // Euler angles compose as Y * X * Z (see QuaternionFromEuler).
      const glm::vec3 s = Xyz(c.start);
      auto about = [](float degrees, int axis) {
        glm::vec3 a(0.0f);
        a[axis] = 1.0f;
        return glm::angleAxis(glm::radians(degrees), a);
      };
      // For a single turning axis, the factors on either side of it in Y * X * Z stay constant, so
      // they are computed once here. A tween with no turn at all takes the X case.
      c.turnAxis = -1;
      if (turn.y == 0.0f && turn.z == 0.0f) {
        c.turnAxis = 0;
        c.fixedBefore = about(s.y, 1);
        c.fixedAfter = about(s.z, 2);
      } else if (turn.x == 0.0f && turn.z == 0.0f) {
        c.turnAxis = 1;
        c.fixedBefore = glm::quat(1, 0, 0, 0);
        c.fixedAfter = about(s.x, 0) * about(s.z, 2);
      } else if (turn.x == 0.0f && turn.y == 0.0f) {
        c.turnAxis = 2;
        c.fixedBefore = about(s.y, 1) * about(s.x, 0);
        c.fixedAfter = glm::quat(1, 0, 0, 0);
      }
      break;
    }
    case TweenProperty::LookAt:
      // The change is multiplied from the left: change * start gives end. Apply relies on this
      // order.
      c.change = FromQuat(ToQuat(c.end) * glm::inverse(ToQuat(c.start)));
      break;
    case TweenProperty::ShakePosition:
      c.end = c.start;
      c.change = glm::vec4(0.0f);
      BuildShake(i);
      break;
    default:
      if (c.kind == TweenValueKind::Quat) {
        // A relative rotation is applied on the right of the start, which means in the start's own
        // local axes.
        if (c.relative) c.end = FromQuat(ToQuat(c.start) * ToQuat(c.end));
        c.change = FromQuat(ToQuat(c.end) * glm::inverse(ToQuat(c.start)));
      } else {
        if (c.relative) c.end += c.start;
        c.change = c.end - c.start;
      }
      break;
  }
  Fire(i, &Hooks::onStart);
  return StillAlive(i, generation);
}

void TweenSystem::Step(std::uint32_t i, float scaledDelta, float unscaledDelta) {
  Core& c = CoreAt(i);
  if (c.state != SlotState::Alive) return;
  if (!TargetAlive(c)) {
    Retire(i);  // quietly: no actions for a tween whose target is gone
    return;
  }
  const std::uint32_t generation = c.generation;
  float dt = c.unscaled ? unscaledDelta : scaledDelta;
  if (!c.started) {
    // The overshoot of the delay is not lost: with 0.1 s left and a frame of 0.25 s, the tween
    // starts with 0.15 s already elapsed. With no delay the whole frame counts.
    c.delay -= dt;
    if (c.delay > 0.0f) return;
    dt = -c.delay;  // the part of this frame after the delay ended
    c.delay = 0.0f;
    if (!Startup(i)) return;
  }

  bool finished = false;
  c.elapsed += dt;
  // Avoids dividing by zero. A finite tween jumps to its last loop and finishes in this step; an
  // endless one stays alive and is set to the same value each frame, without counting loops.
  if (c.duration <= 0.0f) {
    c.elapsed = 0.0f;
    finished = c.loops >= 0;
    if (finished) c.loop = std::max(0, c.loops - 1);
  } else if (c.elapsed >= c.duration) {
    // A long frame can pass several loops. With a duration of 0.5 and 1.2 s elapsed, two loops
    // pass and 0.2 s carries over. The cap keeps the conversion to int in range when the duration
    // is tiny.
    const double whole = std::min(1e6, std::floor(double(c.elapsed) / double(c.duration)));
    const int passed = static_cast<int>(whole);
    if (c.loops >= 0 && c.loop + passed >= c.loops) {
      finished = true;
      c.loop = std::max(0, c.loops - 1);
      // Drops the overshoot, so the last value is computed at a progress of exactly 1.
      c.elapsed = c.duration;
    } else {
      c.loop += passed;
      c.elapsed = std::max(0.0f, static_cast<float>(c.elapsed - whole * c.duration));
    }
  }
  Apply(i);

  if (c.hasOnUpdate && StillAlive(i, generation)) {
    Hooks& h = HooksAt(i);
    // Moved out while it runs, so the action can replace itself safely. It is put back only if the
    // tween is still alive and no new action was set meanwhile.
    TweenAction action = std::move(h.onUpdate);
    h.onUpdate = nullptr;
    action();
    if (StillAlive(i, generation) && !h.onUpdate) h.onUpdate = std::move(action);
  }
  if (finished && StillAlive(i, generation)) {
    // Retired before the action runs, so on-complete sees an inactive handle and a kill from
    // inside it does nothing.
    Retire(i);
    Fire(i, &Hooks::onComplete);
  }
}

// ---------------------------------------------------------------------------------------------
// values

glm::quat TweenSystem::EulerRotation(const Core& c, const glm::vec3& degrees) {
  if (c.turnAxis < 0) return QuaternionFromEuler(degrees);
  const float half = glm::radians(degrees[c.turnAxis]) * 0.5f;
  glm::vec3 axis(0.0f);
  axis[c.turnAxis] = std::sin(half);
  return c.fixedBefore * glm::quat(std::cos(half), axis) * c.fixedAfter;
}

// Computes the value from the start, the change, the loop index and the elapsed time rather than
// adding to the previous value, so rounding errors do not build up from frame to frame.
void TweenSystem::Apply(std::uint32_t i) {
  Core& c = CoreAt(i);
  float t = c.duration > 0.0f ? c.elapsed / c.duration : 1.0f;
  // Mirrored before easing, so the way back retraces the same curve in reverse.
  if (c.loopType == LoopType::Yoyo && (c.loop & 1)) t = 1.0f - t;
  const float k = c.loopType == LoopType::Incremental ? static_cast<float>(c.loop) : 0.0f;
  Transform* tr =
      c.property == TweenProperty::Custom ? nullptr : static_cast<Transform*>(c.target);

  if (c.property == TweenProperty::ShakePosition) {
    // Points evenly spaced in time; the easing shapes each leg between two points.
    const std::vector<glm::vec3>& points = HooksAt(i).shakePoints;
    glm::vec3 offset(0.0f);
    if (points.size() >= 2) {
      const auto legs = static_cast<float>(points.size() - 1);
      const float at = std::clamp(t, 0.0f, 1.0f) * legs;
      // At a progress of 1 the position equals the number of legs, which would be one leg too far;
      // the limit selects the last leg with a fraction of 1. With 6 points and a progress of 0.5,
      // the position is 2.5: halfway through leg 2.
      const auto leg = std::min(static_cast<std::size_t>(at), points.size() - 2);
      const float e = EaseValue(c.ease, at - static_cast<float>(leg));
      offset = glm::mix(points[leg], points[leg + 1], e);
    }
    tr->SetLocalPosition(Xyz(c.start) + offset);
    return;
  }

  const float e = EaseValue(c.ease, t);
  if (c.kind == TweenValueKind::Quat) {
    const glm::quat change = ToQuat(c.change);
    glm::quat from = ToQuat(c.start);
    // Raising the change to the power k repeats it once for each finished loop. With a 30 degree
    // change, loop index 2 starts 60 degrees on and runs to 90.
    if (k > 0.0f) from = glm::normalize(glm::pow(change, k) * from);
    const glm::quat q = glm::normalize(glm::slerp(from, change * from, e));
    if (c.property == TweenProperty::LookAt) {
      tr->SetRotation(q);
    } else {
      HooksAt(i).setter(FromQuat(q));
    }
    return;
  }

  // For Incremental loops k is the number of finished loops: start 0, change 10, loop index 2 and
  // an eased progress of 0.5 give 25. For the other types k is 0.
  const glm::vec4 v = c.start + c.change * (k + e);
  switch (c.property) {
    case TweenProperty::Custom: {
      Hooks& h = HooksAt(i);
      if (h.setter) h.setter(v);
      break;
    }
    case TweenProperty::Position: tr->SetPosition(Xyz(v)); break;
    case TweenProperty::LocalPosition: tr->SetLocalPosition(Xyz(v)); break;
    case TweenProperty::LocalPositionX:
    case TweenProperty::LocalPositionY:
    case TweenProperty::LocalPositionZ: {
      // The position is read fresh each time and only one component is replaced, so other code can
      // move the remaining axes meanwhile. The index below depends on the X, Y and Z enumerators
      // being consecutive.
      glm::vec3 p = tr->localPosition();
      p[static_cast<int>(c.property) - static_cast<int>(TweenProperty::LocalPositionX)] = v.x;
      tr->SetLocalPosition(p);
      break;
    }
    case TweenProperty::LocalScale: tr->SetLocalScale(Xyz(v)); break;
    case TweenProperty::Rotation: tr->SetRotation(EulerRotation(c, Xyz(v))); break;
    case TweenProperty::LocalRotation: tr->SetLocalRotation(EulerRotation(c, Xyz(v))); break;
    case TweenProperty::LookAt:
    case TweenProperty::ShakePosition: break;  // handled above
  }
}

void TweenSystem::BuildShake(std::uint32_t i) {
  Core& c = CoreAt(i);
  Hooks& h = HooksAt(i);
  RandomSource& random = engine_->random();
  // vibrato points a second; the last one is the start itself.
  const int count = std::max(2, static_cast<int>(std::lround(h.shakeVibrato * c.duration)));
  const float spread = glm::radians(std::clamp(h.shakeRandomness, 0.0f, 180.0f));
  // A uniform height z together with a uniform angle gives directions spread evenly over the
  // sphere, without crowding at the poles.
  auto randomUnit = [&random] {
    const float z = random.Range(-1.0f, 1.0f);
    const float phi = random.Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return glm::vec3(r * std::cos(phi), r * std::sin(phi), z);
  };
  h.shakePoints.clear();
  h.shakePoints.push_back(glm::vec3(0.0f));
  glm::vec3 dir = randomUnit();
  for (int p = 1; p < count; ++p) {
    // Each point swings back across the start, off the straight line by up to the randomness.
    if (p > 1) {
      // The axis is perpendicular to the direction, so the swing deviates from the opposite
      // direction by exactly the chosen angle. If the random vector is nearly parallel, the cross
      // product is too short to normalise and a fixed vector is used instead.
      glm::vec3 axis = glm::cross(dir, randomUnit());
      if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(dir, glm::vec3(0, 1, 0.3f));
      const float angle = random.Range(-spread, spread);
      dir = glm::angleAxis(angle, glm::normalize(axis)) * -dir;
    }
    // With a count of 5 the four displaced points are scaled by 0.8, 0.6, 0.4 and 0.2. Strength
    // multiplies each axis separately, so an axis with zero strength does not move.
    const float fade = h.shakeFadeOut ? 1.0f - static_cast<float>(p) / count : 1.0f;
    h.shakePoints.push_back(dir * h.shakeStrength * fade);
  }
  h.shakePoints.push_back(glm::vec3(0.0f));
}

}  // namespace engine
