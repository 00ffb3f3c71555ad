// Waiting routines: C++20 coroutines that a component starts and the frame loop resumes.
//
//   Routine PlayLevelEnd() {
//     co_await WaitForSeconds(2.5f);        // scaled time; stands still at time scale 0
//     co_await WaitUntil([this] { return player->onStartPoint; });
//     co_await NextFrame();
//     co_await EndOfFrame();
//     co_await FadeBoard();                 // another routine; goes on when it has finished
//   }
//   void Start() override { StartCoroutine(PlayLevelEnd()); }
//
// A routine runs at once up to its first wait and resumes on a later frame in the Routines
// phase (EndOfFrame waits in the EndOfFrame phase of the same frame). It stops when its owner
// is destroyed or the owner's object is deactivated; disabling the component does not stop it.
// A member routine keeps `this`, which is safe because the routine never outlives its owner.
// Lambdas that are coroutines must not capture: the lambda object dies before the routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class RoutineSystem;

// The coroutine type of every routine. It owns its frame until StartCoroutine hands it to the
// scheduler or a running routine awaits it; a routine that is never started just goes away.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineSystem* system = nullptr;  // set when started; shared along a chain of awaits
    std::uint32_t slot = 0;           // the scheduler's task this frame belongs to
    std::coroutine_handle<promise_type> continuation;  // the routine awaiting this one

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the frame over (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it at once; the awaiting routine goes on when it has finished.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Resume once this many seconds of scaled time have passed (at least one frame later).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Resume in the first later frame in which the condition holds. A condition that holds already
// lets the routine go straight on.
//
// GCC 12 destroys a temporary made inside a co_await expression twice. A lambda written straight
// into `co_await WaitUntil(...)` may therefore capture only pointers, references and plain
// values (`[this]`, `[&flag]`, `[target]`); one that owns a string or shared pointer is named
// first (`auto done = [op] { return op->isDone; }; co_await WaitUntil(done);`). GCC builds
// refuse the unsafe form here instead of failing at run time.
struct WaitUntil {
  template <class F>
    requires std::is_invocable_r_v<bool, F&>
  explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {
#if defined(__GNUC__) && !defined(__clang__)
    static_assert(std::is_lvalue_reference_v<F> ||
                      std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "name a condition that owns strings or shared pointers before co_await "
                  "(GCC destroys co_await temporaries twice)");
#endif
  }
  std::function<bool()> condition;
  bool await_ready() const;
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Resume in the next frame's Routines phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Resume after drawing, at the end of this frame (or the next, when waited for from there).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// What StartCoroutine returns: a handle for StopCoroutine, empty once the routine has ended.
class Coroutine {
 public:
  Coroutine() = default;
  Coroutine(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }

 private:
  std::uint32_t slot_ = 0;        // 0: no routine
  std::uint32_t generation_ = 0;
};

}  // namespace engine
