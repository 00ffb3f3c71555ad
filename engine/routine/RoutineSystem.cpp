// Routine scheduling: a task table with per-owner lists, and one queue per kind of wait (a heap
// for seconds, so routines that are not yet due cost nothing per frame).
#include "engine/routine/RoutineSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The standard heap functions keep the greatest element in front, so comparing by "later" puts the
// earliest wait there. Equal times go by order, so the routine that waited first resumes first.
bool LaterTimed(const auto& a, const auto& b) {
  return a.due > b.due || (a.due == b.due && a.order > b.order);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// the coroutine type and the waits

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A finished routine passes control straight to the one awaiting it. A started routine has no
  // continuation, and a chain being stopped must not go on, so both fall back to the no-op handle,
  // which returns to the resume() call in Run.
  if (p.continuation && !(p.system && p.system->IsStopping(p.slot))) return p.continuation;
  return std::noop_coroutine();
}

// Rethrows to learn the exception's type. It ends here: a routine awaiting this one does not
// receive it.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Exception(std::string("A routine stopped on an exception: ") + e.what());
  } catch (...) {
    Log::Exception("A routine stopped on an exception");
  }
  if (system) system->Fail(slot);
}

// The child takes on the parent's scheduler and slot, so a wait at any depth parks the one task
// they share. Returning the child's handle starts it at once.
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
  promise_type& p = child.promise();
  p.system = parent.promise().system;
  p.slot = parent.promise().slot;
  p.continuation = parent;
  return child;
}

void WaitForSeconds::await_suspend(Routine::Handle h) {
  h.promise().system->ParkForSeconds(h, seconds);
}

// Runs before any suspension, so a condition that is already true costs no frame.
bool WaitUntil::await_ready() const {
  if (!condition) {
    Log::Warning("WaitUntil without a condition goes straight on");
    return true;
  }
  return condition();
}

// The pointer leads into this wait object, which lives in the suspended routine's frame. It is
// good only while that frame exists, so the entry's ticket must be checked before it is used.
void WaitUntil::await_suspend(Routine::Handle h) { h.promise().system->ParkUntil(h, &condition); }

void NextFrame::await_suspend(Routine::Handle h) { h.promise().system->ParkForNextFrame(h); }

void EndOfFrame::await_suspend(Routine::Handle h) { h.promise().system->ParkForEndOfFrame(h); }

// ---------------------------------------------------------------------------------------------
// starting and stopping

RoutineSystem::RoutineSystem(Engine& engine) : engine_(engine), tasks_(1) {}

RoutineSystem::~RoutineSystem() {
  // Slot 0 is the unused entry made by the constructor; it stands for "no routine" in handles and
  // list links.
  for (std::uint32_t slot = 1; slot < tasks_.size(); ++slot) {
    if (tasks_[slot].live) Finish(slot);
  }
}

// The routine runs up to its first wait before this returns, so it may already have ended, or have
// started others, by then.
Coroutine RoutineSystem::Start(Component& owner, Routine routine) {
  if (!routine.valid()) {
    Log::Error("StartCoroutine on \"" + owner.name() + "\": the routine is empty");
    return {};
  }
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warning("StartCoroutine: \"" + owner.name() +
                 "\" is inactive, so the routine was not started");
    return {};  // the routine's frame goes with `routine`
  }
  std::uint32_t slot = 0;
  // A reused slot keeps its generation and ticket counts, which is what makes old handles and
  // queue entries recognisable.
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(tasks_.size());
    tasks_.emplace_back();
  }
  Task& t = tasks_[slot];
  t.root = routine.Release();
  t.leaf = t.root;
  t.owner = &owner;
  t.live = true;
  t.running = false;
  t.stopping = false;
  t.waiting = WaitKind::None;
  // Must be set before Run, because the waits find the scheduler and the task through the promise.
  t.root.promise().system = this;
  t.root.promise().slot = slot;
  ++liveCount_;
  Link(slot);
  // Made before Run: if the routine ends at once, Finish raises the generation and this handle
  // correctly counts as ended. `t` may also dangle after Run, as the table can grow.
  const Coroutine handle(slot, t.generation);
  Run(slot);
  return handle;
}

// Resumes the innermost suspended routine of the chain. Control comes back when the chain has
// parked again, finished or been stopped, and only then is it decided whether to free the task.
void RoutineSystem::Run(std::uint32_t slot) {
  // The task table may grow while the routine runs, so no reference is held across resume().
  std::coroutine_handle<> leaf = tasks_[slot].leaf;
  tasks_[slot].running = true;
  tasks_[slot].waiting = WaitKind::None;
  leaf.resume();
  Task& t = tasks_[slot];
  t.running = false;
  if (t.stopping || t.root.done()) Finish(slot);
}

// Records where to resume and returns a new ticket, which outdates any queue entry the task had
// before. A return of 0 tells the caller not to queue anything.
std::uint32_t RoutineSystem::Park(std::coroutine_handle<> h, std::uint32_t slot, WaitKind kind) {
  Task& t = tasks_[slot];
  if (t.stopping) return 0;  // it ends as soon as it is back in Run
  t.leaf = h;
  t.waiting = kind;
  return ++t.ticket;
}

void RoutineSystem::Stop(const Coroutine& routine) {
  const std::uint32_t slot = routine.slot();
  if (slot == 0 || slot >= tasks_.size()) return;
  const Task& t = tasks_[slot];
  // The generation guards against reused slots: a handle to slot 3, generation 4, no longer
  // matches once that routine has ended and the slot is at 5.
  if (t.live && t.generation == routine.generation()) StopSlot(slot);
}

bool RoutineSystem::IsRunning(const Coroutine& routine) const {
  const std::uint32_t slot = routine.slot();
  if (slot == 0 || slot >= tasks_.size()) return false;
  const Task& t = tasks_[slot];
  return t.live && !t.stopping && t.generation == routine.generation();
}

const Component* RoutineSystem::OwnerOf(const Coroutine& routine) const {
  return IsRunning(routine) ? tasks_[routine.slot()].owner : nullptr;
}

void RoutineSystem::StopAll(const Component& owner) {
  auto it = ownerHead_.find(&owner);
  if (it == ownerHead_.end()) return;
  // Stopping runs destructors in the routines' frames, which may start or stop others.
  std::vector<std::uint32_t> slots;
  for (std::uint32_t s = it->second; s != 0; s = tasks_[s].next) slots.push_back(s);
  for (std::uint32_t s : slots) {
    // Checked again for each slot, since stopping an earlier one may have ended this routine or
    // given its slot to another owner.
    if (tasks_[s].live && tasks_[s].owner == &owner) StopSlot(s);
  }
}

void RoutineSystem::StopSlot(std::uint32_t slot) {
  Task& t = tasks_[slot];
  if (!t.live || t.stopping) return;
  // The heap entry cannot be removed cheaply from the middle, so it stays and is counted as stale.
  if (t.waiting == WaitKind::Seconds) ++staleTimed_;
  if (t.running) {
    t.stopping = true;  // destroying a frame that is executing would pull the stack away
    // Outdates any entry already queued; Run or ResumeConditions finishes the task when control
    // returns to it.
    ++t.ticket;
    return;
  }
  Finish(slot);
}

// Brings all bookkeeping up to date before the frame is destroyed, so code called from destructors
// sees this routine as ended and may even reuse its slot. For that reason only the local `root` is
// used after the slot is freed.
void RoutineSystem::Finish(std::uint32_t slot) {
  Task& t = tasks_[slot];
  Routine::Handle root = t.root;
  // Has to come before the owner is cleared, as the list is looked up by owner.
  Unlink(slot);
  t.root = {};
  t.leaf = {};
  t.owner = nullptr;
  t.live = false;
  t.running = false;
  t.stopping = false;
  t.waiting = WaitKind::None;
  // The ticket disowns entries still queued, and the generation disowns handles still held by
  // callers.
  ++t.ticket;
  ++t.generation;
  --liveCount_;
  freeSlots_.push_back(slot);
  // Last, as it runs destructors (of awaited routines too) that may call back into us.
  if (root) root.destroy();
}

void RoutineSystem::Link(std::uint32_t slot) {
  Task& t = tasks_[slot];
  // One lookup does both jobs: a new owner gets this slot as its list head, and a known owner
  // yields the old head, which then becomes second. The newest routine is thus first.
  auto [it, added] = ownerHead_.try_emplace(t.owner, slot);
  t.prev = 0;
  t.next = added ? 0 : it->second;
  if (!added) {
    tasks_[it->second].prev = slot;
    it->second = slot;
  }
}

void RoutineSystem::Unlink(std::uint32_t slot) {
  Task& t = tasks_[slot];
  // No previous link means this is the head: the next routine takes over, or the owner's entry
  // goes when none is left.
  if (t.prev != 0) {
    tasks_[t.prev].next = t.next;
  } else if (t.next != 0) {
    ownerHead_[t.owner] = t.next;
  } else {
    ownerHead_.erase(t.owner);
  }
  if (t.next != 0) tasks_[t.next].prev = t.prev;
  t.prev = t.next = 0;
}

// ---------------------------------------------------------------------------------------------
// waits

void RoutineSystem::ParkForSeconds(Routine::Handle h, float seconds) {
  const TimeState& time = engine_.time();
  if (!std::isfinite(seconds)) {
    // A NaN would break the heap's order and hold up every timed wait behind it.
    Log::Warning("WaitForSeconds: " + std::to_string(seconds) + " s is not a time; waiting one frame");
    seconds = 0.0f;
  }
  // Scaled time, kept in double: a wait of 2.5 s begun at 10 is due at 12.5.
  const double due = time.time + static_cast<double>(seconds);
  // Zero and negative waits end up here as well.
  if (due <= time.time + kDueTimeTolerance) {
    ParkForNextFrame(h);  // nothing resumes in the frame it waited in
    return;
  }
  const std::uint32_t slot = h.promise().slot;
  if (std::uint32_t ticket = Park(h, slot, WaitKind::Seconds)) {
    timed_.push_back({due, timedOrder_++, slot, ticket});
    std::push_heap(timed_.begin(), timed_.end(), [](const auto& a, const auto& b) {
      return LaterTimed(a, b);
    });
  }
}

void RoutineSystem::ParkUntil(Routine::Handle h, const std::function<bool()>* condition) {
  const std::uint32_t slot = h.promise().slot;
  if (std::uint32_t ticket = Park(h, slot, WaitKind::Condition)) {
    // The frame is stored because await_ready has already tested the condition in this one;
    // ResumeConditions tests it again only in a later frame.
    conditions_.push_back({slot, ticket, engine_.time().frameCount, condition});
  }
}

void RoutineSystem::ParkForNextFrame(Routine::Handle h) {
  const std::uint32_t slot = h.promise().slot;
  if (std::uint32_t ticket = Park(h, slot, WaitKind::Frame)) {
    nextFrame_.push_back({slot, ticket, engine_.time().frameCount});
  }
}

void RoutineSystem::ParkForEndOfFrame(Routine::Handle h) {
  const std::uint32_t slot = h.promise().slot;
  if (std::uint32_t ticket = Park(h, slot, WaitKind::EndOfFrame)) {
    endOfFrame_.push_back({slot, ticket, engine_.time().frameCount});
  }
}

// ---------------------------------------------------------------------------------------------
// the frame

void RoutineSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Routines) {
    const TimeState& time = engine_.time();
    // A routine resumed here that goes on to wait for a condition is queued with this frame's
    // number, so ResumeConditions keeps it for later even though it runs last.
    ResumeFrameWaits(time.frameCount);
    ResumeTimedWaits(time.time);
    ResumeConditions(time.frameCount);
  } else if (phase == FramePhase::EndOfFrame) {
    ResumeEndOfFrame();
  }
}

void RoutineSystem::ResumeFrameWaits(int frame) {
  // Entries are in frame order; those parked in this frame stay for the next.
  std::size_t due = 0;
  while (due < nextFrame_.size() && nextFrame_[due].frame < frame) ++due;
  if (due == 0) return;
  // Copied out first, because a resumed routine may add to nextFrame_ while the loop runs.
  frameScratch_.assign(nextFrame_.begin(), nextFrame_.begin() + static_cast<std::ptrdiff_t>(due));
  nextFrame_.erase(nextFrame_.begin(), nextFrame_.begin() + static_cast<std::ptrdiff_t>(due));
  for (const FrameEntry& e : frameScratch_) {
    // Checked just before each run, as a routine resumed earlier in the loop may have stopped this
    // one.
    if (Valid(e.slot, e.ticket)) Run(e.slot);
  }
  frameScratch_.clear();
}

void RoutineSystem::ResumeTimedWaits(double now) {
  const auto later = [](const TimedEntry& a, const TimedEntry& b) { return LaterTimed(a, b); };
  // New waits are due strictly later than now, so this loop ends.
  while (!timed_.empty() && timed_.front().due <= now + kDueTimeTolerance) {
    std::pop_heap(timed_.begin(), timed_.end(), later);
    // Copied and removed before Run, which may push new waits and move the vector's storage.
    const TimedEntry e = timed_.back();
    timed_.pop_back();
    if (Valid(e.slot, e.ticket)) {
      Run(e.slot);
    } else if (staleTimed_ > 0) {
      --staleTimed_;
    }
  }
  // Rebuilds only when it pays: 65 stale entries among 120 are dropped, but 65 among 200 are left
  // to come up by themselves.
  if (staleTimed_ > 64 && staleTimed_ * 2 > timed_.size()) DropStaleTimed();
}

void RoutineSystem::DropStaleTimed() {
  std::erase_if(timed_, [this](const TimedEntry& e) { return !Valid(e.slot, e.ticket); });
  // Erasing from the middle breaks the heap order, so it is built anew.
  std::make_heap(timed_.begin(), timed_.end(),
                 [](const TimedEntry& a, const TimedEntry& b) { return LaterTimed(a, b); });
  staleTimed_ = 0;
}

void RoutineSystem::ResumeConditions(int frame) {
  // Resumed routines may add waits at the back; only the entries present now are looked at.
  const std::size_t count = conditions_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, since the condition or the resumed routine may add waits and reallocate the vector.
    const ConditionEntry e = conditions_[i];
    if (!Valid(e.slot, e.ticket)) continue;
    if (e.frame >= frame) {
      // Entries to keep are moved down over those already dealt with; kept never passes i, so no
      // unread entry is overwritten.
      conditions_[kept++] = e;
      continue;
    }
    // The condition is the routine's own code: a stop from inside it waits until it returns.
    tasks_[e.slot].running = true;
    bool ready = false;
    try {
      ready = (*e.condition)();
    } catch (const std::exception& ex) {
      Log::Exception(std::string("A routine's wait condition threw: ") + ex.what());
      tasks_[e.slot].stopping = true;
    } catch (...) {
      Log::Exception("A routine's wait condition threw");
      tasks_[e.slot].stopping = true;
    }
    tasks_[e.slot].running = false;
    // Set by a stop from inside the condition or by an exception; either way the routine ends
    // without resuming.
    if (tasks_[e.slot].stopping) {
      Finish(e.slot);
    } else if (ready) {
      Run(e.slot);
    } else {
      conditions_[kept++] = e;
    }
  }
  // Closes the gap and keeps the waits added meanwhile: with 5 entries at the start, 2 kept and 1
  // added, entries 2 to 4 go and 3 remain.
  conditions_.erase(conditions_.begin() + static_cast<std::ptrdiff_t>(kept),
                    conditions_.begin() + static_cast<std::ptrdiff_t>(count));
}

void RoutineSystem::ResumeEndOfFrame() {
  if (endOfFrame_.empty()) return;
  endScratch_.swap(endOfFrame_);  // waits made from here on belong to the next frame
  for (const FrameEntry& e : endScratch_) {
    if (Valid(e.slot, e.ticket)) Run(e.slot);
  }
  endScratch_.clear();
}

// ---------------------------------------------------------------------------------------------
// the component's side

Coroutine Component::StartCoroutine(Routine routine) {
  return engine().System<RoutineSystem>().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& routine) {
  RoutineSystem* s = engine().GetSystem<RoutineSystem>();
  // A routine that has already ended is no mistake, so this returns without a warning.
  if (!s || !s->IsRunning(routine)) return;
  if (s->OwnerOf(routine) != this) {
    Log::Warning("StopCoroutine on \"" + name() + "\": the routine was started by another component");
    return;
  }
  s->Stop(routine);
}

void Component::StopAllCoroutines() {
  if (RoutineSystem* s = engine().GetSystem<RoutineSystem>()) s->StopAll(*this);
}

}  // namespace engine
