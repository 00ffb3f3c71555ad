// The scheduler behind routines: who owns which routine, what each one waits for, and resuming
// them at their point of the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/routine/Routine.h"

namespace engine {

class Engine;

class RoutineSystem final : public EngineSystem {
 public:
  explicit RoutineSystem(Engine& engine);
  ~RoutineSystem() override;
  RoutineSystem(const RoutineSystem&) = delete;
  RoutineSystem& operator=(const RoutineSystem&) = delete;

  // Runs the routine at once up to its first wait. An owner whose object is inactive starts
  // nothing (with a log line) and gets an empty handle.
  Coroutine Start(Component& owner, Routine routine);
  void Stop(const Coroutine& routine);
  void StopAll(const Component& owner);
  bool IsRunning(const Coroutine& routine) const;
  const Component* OwnerOf(const Coroutine& routine) const;
  std::size_t runningCount() const { return liveCount_; }

  void OnPhase(FramePhase phase) override;
  void OnOwnerStopped(Component& owner) override { StopAll(owner); }
  void OnComponentDestroyed(Component& component) override { StopAll(component); }

  // Called by the waits of a routine of this system.
  void ParkForSeconds(Routine::Handle h, float seconds);
  void ParkUntil(Routine::Handle h, const std::function<bool()>* condition);
  void ParkForNextFrame(Routine::Handle h);
  void ParkForEndOfFrame(Routine::Handle h);
  bool IsStopping(std::uint32_t slot) const { return tasks_[slot].stopping; }
  // A routine let an exception escape: it ends once it has unwound.
  void Fail(std::uint32_t slot) { tasks_[slot].stopping = true; }

 private:
  enum class WaitKind : std::uint8_t { None, Frame, Seconds, Condition, EndOfFrame };
  // One started routine (with the routines it awaits). Slots are reused; `ticket` moves on with
  // every wait and every stop, so queue entries of an earlier wait read as stale.
  struct Task {
    Routine::Handle root;           // owned while live
    std::coroutine_handle<> leaf;   // the frame that waits (root, or a routine it awaits)
    const Component* owner = nullptr;  // not owned; its destruction stops the task first
    std::uint32_t prev = 0;         // the owner's tasks form a list; 0 ends it
    std::uint32_t next = 0;
    std::uint32_t generation = 0;   // bumps on reuse, for Coroutine handles
    std::uint32_t ticket = 0;
    WaitKind waiting = WaitKind::None;
    bool live = false;
    bool running = false;  // its code is on the stack: a stop waits until it suspends
    bool stopping = false;
  };
  struct FrameEntry {
    std::uint32_t slot;
    std::uint32_t ticket;
    int frame;  // frame it was parked in; it resumes in a later one
  };
  struct TimedEntry {
    double due;  // scaled time
    std::uint64_t order;
    std::uint32_t slot;
    std::uint32_t ticket;
  };
  struct ConditionEntry {
    std::uint32_t slot;
    std::uint32_t ticket;
    int frame;
    const std::function<bool()>* condition;  // lives in the waiting frame
  };

  std::uint32_t Park(std::coroutine_handle<> h, std::uint32_t slot, WaitKind kind);
  bool Valid(std::uint32_t slot, std::uint32_t ticket) const {
    const Task& t = tasks_[slot];
    return t.live && t.ticket == ticket;
  }
  void Run(std::uint32_t slot);
  void StopSlot(std::uint32_t slot);
  void Finish(std::uint32_t slot);
  void Link(std::uint32_t slot);
  void Unlink(std::uint32_t slot);
  void ResumeFrameWaits(int frame);
  void ResumeTimedWaits(double now);
  void ResumeConditions(int frame);
  void ResumeEndOfFrame();
  void DropStaleTimed();

  Engine& engine_;
  std::vector<Task> tasks_;  // slot 0 unused
  std::vector<std::uint32_t> freeSlots_;
  std::unordered_map<const Component*, std::uint32_t> ownerHead_;
  std::size_t liveCount_ = 0;
  std::vector<FrameEntry> nextFrame_;
  std::vector<FrameEntry> frameScratch_;
  std::vector<TimedEntry> timed_;  // a min-heap on (due, order)
  std::size_t staleTimed_ = 0;     // entries of stopped routines still in the heap
  std::uint64_t timedOrder_ = 0;
  std::vector<ConditionEntry> conditions_;
  std::vector<FrameEntry> endOfFrame_;
  std::vector<FrameEntry> endScratch_;
};

}  // namespace engine
