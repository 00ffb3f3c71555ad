// The handle's calls: each finds its tween in the pool and does nothing when it is gone.
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Carries out the calls on a tween handle by looking its tween up afresh each time: the serial in
// system_ finds the pool, then Resolve finds the tween's Core, and a null from either step makes
// the call do nothing. Setters write to the Core or to its hooks and return the handle, so calls
// can be chained. MakeCustom creates the tween first, because SetAccessors needs its handle. The
// static calls get their pool from the target or from TweenSystem::Get() instead.
Tween Tween::MakeCustom(Ref<Object> target, TweenValueKind kind,
                        std::function<glm::vec4()> getter,
                        std::function<void(const glm::vec4&)> setter, const glm::vec4& end,
                        float duration) {
  TweenSystem& system = TweenSystem::For(target.get());
  Tween tween = system.Create(TweenProperty::Custom, kind, target, end, duration);
  system.SetAccessors(tween, std::move(getter), std::move(setter));
  return tween;
}

void Tween::WarnNoTarget() { Log::Warning("Tween: a field tween needs a target; none made"); }

Tween Tween::SetDelay(float seconds) {
  TweenSystem* s = TweenSystem::FindBySerial(system_);
  // Once the tween has started, a new delay is ignored without a log line.
  if (TweenSystem::Core* c = s ? s->Resolve(*this) : nullptr; c && !c->started) {
    // NaN and infinity fail isfinite, and a negative such as -1 fails the second test; these all
    // end up as 0 with a warning.
    if (std::isfinite(seconds) && seconds >= 0.0f) {
      c->delay = seconds;
    } else {
      Log::Warning("Tween: delay " + std::to_string(seconds) + " is not a time; using 0");
      c->delay = 0.0f;
    }
  }
  return *this;
}

Tween Tween::SetEase(Ease ease) {
  TweenSystem* s = TweenSystem::FindBySerial(system_);
  // There is no check of started, so the curve can be changed while the tween runs.
  if (TweenSystem::Core* c = s ? s->Resolve(*this) : nullptr) c->ease = ease;
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
  TweenSystem* s = TweenSystem::FindBySerial(system_);
  if (TweenSystem::Core* c = s ? s->Resolve(*this) : nullptr) {
    // Any negative count runs without end; 0 plays once, like 1.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
  return *this;
}

Tween Tween::SetRelative(bool relative) {
  TweenSystem* s = TweenSystem::FindBySerial(system_);
  if (TweenSystem::Core* c = s ? s->Resolve(*this) : nullptr; c && !c->started) {
    c->relative = relative;
  }
  return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) {
  TweenSystem* s = TweenSystem::FindBySerial(system_);
  if (TweenSystem::Core* c = s ? s->Resolve(*this) : nullptr) c->unscaled = ignoreTimeScale;
  return *this;
}

Tween Tween::OnStart(TweenAction action) {
  TweenSystem* s = TweenSystem::FindBySerial(system_);
  // HooksAt takes only a slot index, so Resolve has to accept the handle before the slot is
  // touched.
  if (s && s->Resolve(*this)) s->HooksAt(index_).onStart = std::move(action);
  return *this;
}

Tween Tween::OnUpdate(TweenAction action) {
  TweenSystem* s = TweenSystem::FindBySerial(system_);
  if (TweenSystem::Core* c = s ? s->Resolve(*this) : nullptr) {
    // Read before the move on the next line, which may leave action empty. Passing an empty action
    // clears the flag again.
    c->hasOnUpdate = static_cast<bool>(action);
    s->HooksAt(index_).onUpdate = std::move(action);
  }
  return *this;
}

Tween Tween::OnComplete(TweenAction action) {
  TweenSystem* s = TweenSystem::FindBySerial(system_);
  if (s && s->Resolve(*this)) s->HooksAt(index_).onComplete = std::move(action);
  return *this;
}

bool Tween::IsActive() const {
  TweenSystem* s = TweenSystem::FindBySerial(system_);
  // Stricter than the setters: a tween that still resolves counts as inactive once its target is
  // gone.
  return s && s->Resolve(*this) && s->TargetAlive(*s->Resolve(*this));
}

bool Tween::IsStarted() const {
  TweenSystem* s = TweenSystem::FindBySerial(system_);
  const TweenSystem::Core* c = s ? s->Resolve(*this) : nullptr;
  // False both for a tween that has not started yet and for one that is gone.
  return c && c->started;
}

void Tween::Kill(bool complete) {
  TweenSystem* s = TweenSystem::FindBySerial(system_);
  if (s && s->Resolve(*this)) s->KillSlot(index_, complete);
}

int Tween::KillAll(const Object& target, bool complete) {
  return TweenSystem::For(&target).KillAll(target, complete);
}

int Tween::CountOf(const Object& target) { return TweenSystem::For(&target).CountOf(target); }

void Tween::SetCapacity(int tweens) { TweenSystem::Get().SetCapacity(tweens); }

}  // namespace engine
