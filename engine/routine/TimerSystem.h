// Named timers on an owner: call an action after a delay of scaled time, once or repeating,
// and cancel every pending call of a name (the hint reminder is re-armed this way).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

class TimerSystem final : public EngineSystem {
 public:
  explicit TimerSystem(Engine& engine) : engine_(engine) {}

  // repeatRate 0 calls once. An owner whose object is inactive schedules nothing.
  void Schedule(Component& owner, std::string name, float delay, float repeatRate,
                std::function<void()> action);
  void Cancel(const Component& owner, std::string_view name);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, std::string_view name) const;
  bool IsPending(const Component& owner) const;

  void OnPhase(FramePhase phase) override;
  void OnOwnerStopped(Component& owner) override { CancelAll(owner); }
  void OnComponentDestroyed(Component& component) override { CancelAll(component); }

 private:
  struct Timer {
    const Component* owner;  // not owned; its stop or destruction cancels the timer
    std::string name;
    double due;        // scaled time of the next call
    float repeatRate;  // s between calls; 0 calls once
    int frame;         // frame it was armed or last fired in; it fires in a later one
    std::uint64_t order;
    std::function<void()> action;
    bool live;
  };
  void Fire(int frame, double now);

  Engine& engine_;
  std::vector<Timer> timers_;  // few at a time: a plain list, cancelled ones dropped per frame
  std::vector<std::size_t> dueScratch_;
  std::uint64_t nextOrder_ = 0;
};

// The game's calls, on the owner's engine. The action is what the name stands for: it runs
// once the delay has passed, unless CancelInvoke with the same name came first.
void Invoke(Component& owner, std::string name, float delay, std::function<void()> action);
void InvokeRepeating(Component& owner, std::string name, float delay, float repeatRate,
                     std::function<void()> action);
void CancelInvoke(Component& owner, std::string_view name);  // every pending call of the name
void CancelInvoke(Component& owner);                         // every pending call of the owner
bool IsInvoking(const Component& owner, std::string_view name);
bool IsInvoking(const Component& owner);

}  // namespace engine
