// Named timers: a short list scanned in the Routines phase; due calls fire in due order.
#include "engine/routine/TimerSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Pending calls live in one flat list, where each entry is either live or dead. Scheduling appends
// an entry, cancelling only marks entries dead, and the Routines phase first fires what is due and
// then erases the dead ones. That order lets an action schedule or cancel timers while the list is
// being walked. The free functions at the end find the system through the owner's engine and
// forward to it.
void TimerSystem::Schedule(Component& owner, std::string name, float delay, float repeatRate,
                           std::function<void()> action) {
  if (!action) {
    Log::Error("Invoke \"" + name + "\" on \"" + owner.name() + "\": no action given");
    return;
  }
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warning("Invoke \"" + name + "\": \"" + owner.name() + "\" is inactive, nothing scheduled");
    return;
  }
  // Fire takes a rate above 0 as "repeats", so a negative rate becomes a single call.
  if (repeatRate < 0.0f) repeatRate = 0.0f;
  const TimeState& time = engine_.time();
  // A negative delay counts as 0. The stored frame still holds the call back: armed in frame 5
  // with delay 0, it fires in frame 6 at the earliest.
  timers_.push_back({&owner, std::move(name), time.time + std::max(0.0f, delay), repeatRate,
                     time.frameCount, nextOrder_++, std::move(action), true});
}

void TimerSystem::Cancel(const Component& owner, std::string_view name) {
  for (Timer& t : timers_) {
    // Marking is enough, since Fire and IsPending skip dead entries; erasing here would shift the
    // indices Fire is walking when an action cancels.
    if (t.owner == &owner && t.name == name) t.live = false;
  }
}

void TimerSystem::CancelAll(const Component& owner) {
  for (Timer& t : timers_) {
    if (t.owner == &owner) t.live = false;
  }
}

bool TimerSystem::IsPending(const Component& owner, std::string_view name) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
    return t.live && t.owner == &owner && t.name == name;
  });
}

bool TimerSystem::IsPending(const Component& owner) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return t.live && t.owner == &owner; });
}

void TimerSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Routines || timers_.empty()) return;
  const TimeState& time = engine_.time();
  Fire(time.frameCount, time.time);
  // Runs only after Fire has returned, when no index into the list is in use any more.
  std::erase_if(timers_, [](const Timer& t) { return !t.live; });
}

void TimerSystem::Fire(int frame, double now) {
  dueScratch_.clear();
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    const Timer& t = timers_[i];
    if (t.live && t.frame < frame && t.due <= now + kDueTimeTolerance) dueScratch_.push_back(i);
  }
  std::sort(dueScratch_.begin(), dueScratch_.end(), [this](std::size_t a, std::size_t b) {
    const Timer& x = timers_[a];
    const Timer& y = timers_[b];
    // The order number settles equal due times in favour of the timer scheduled first, which
    // std::sort alone would not guarantee.
    return x.due < y.due || (x.due == y.due && x.order < y.order);
  });
  // Indices stay valid: actions may add timers (at the back) or cancel, but nothing is erased
  // until every due call has fired. The action is taken out first, because growing the list
  // would move it while it runs.
  for (std::size_t i : dueScratch_) {
    Timer& t = timers_[i];
    if (!t.live) continue;  // cancelled by an earlier call this frame
    std::function<void()> action;
    if (t.repeatRate > 0.0f) {
      // Counts from the planned time, not from now, so late frames add no drift: due 1.0 with rate
      // 0.5, fired at 1.2, is next due at 1.5. A timer that is several periods behind catches up
      // by one call per frame.
      t.due += t.repeatRate;
      t.frame = frame;
      // Copied, because the timer needs its action again for the next round.
      action = t.action;
    } else {
      // Dead before the call, so inside its own action a one-time timer no longer counts as
      // pending, and the action can schedule the same name again.
      t.live = false;
      action = std::move(t.action);
    }
    // The reference t must not be used after this call: an action that schedules may make the
    // vector reallocate.
    action();
  }
}

void Invoke(Component& owner, std::string name, float delay, std::function<void()> action) {
  owner.engine().System<TimerSystem>().Schedule(owner, std::move(name), delay, 0.0f,
                                                std::move(action));
}

void InvokeRepeating(Component& owner, std::string name, float delay, float repeatRate,
                     std::function<void()> action) {
  if (repeatRate <= 0.0f) {
    Log::Warning("InvokeRepeating \"" + name + "\": the repeat rate must be above 0; calling once");
  }
  owner.engine().System<TimerSystem>().Schedule(owner, std::move(name), delay, repeatRate,
                                                std::move(action));
}

void CancelInvoke(Component& owner, std::string_view name) {
  if (auto* s = owner.engine().GetSystem<TimerSystem>()) s->Cancel(owner, name);
}

void CancelInvoke(Component& owner) {
  if (auto* s = owner.engine().GetSystem<TimerSystem>()) s->CancelAll(owner);
}

bool IsInvoking(const Component& owner, std::string_view name) {
  // With no TimerSystem present nothing can be pending, so the answer is false.
  auto* s = owner.engine().GetSystem<TimerSystem>();
  return s && s->IsPending(owner, name);
}

bool IsInvoking(const Component& owner) {
  auto* s = owner.engine().GetSystem<TimerSystem>();
  return s && s->IsPending(owner);
}

}  // namespace engine
