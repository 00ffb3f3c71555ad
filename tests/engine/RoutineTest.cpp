// Routines: where in the frame each wait resumes, scaled time, nesting, and stopping when the
// owner dies or is deactivated (frames freed, nothing run afterwards).
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/LogCapture.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Marks the frame's steps in the log, so a line's place in the frame can be read off.
struct PhaseProbe : EngineSystem {
  Engine& engine;
  Lines& log;
  PhaseProbe(Engine& e, Lines& l) : engine(e), log(l) {}
  // The "F<n>" line at Input opens a frame's section of the log. PlaceOf recognises it by the
  // leading F, so other lines must not begin with that letter.
  void OnPhase(FramePhase phase) override {
    if (phase == FramePhase::Input) log.push_back("F" + std::to_string(engine.time().frameCount));
    if (phase == FramePhase::Tweens) log.push_back("Tweens");
    if (phase == FramePhase::Draw) log.push_back("Draw");
  }
};

// Counts how many routine frames were freed: stopped routines must not linger.
struct FrameGuard {
  // The guard is a local of the routine's body, so its destructor runs when the body ends or when
  // the suspended frame is destroyed. A routine whose body never began has no guard and counts
  // nothing.
  int* freed;
  explicit FrameGuard(int* f) : freed(f) {}
  FrameGuard(const FrameGuard&) = delete;
  ~FrameGuard() { ++*freed; }
};

struct Host : Component {
  Lines* log = nullptr;
  // Lets a routine start in the middle of the Update phase, right after the "Update" line, instead
  // of before the first frame.
  std::function<Routine()> startInFirstUpdate;
  void Update() override {
    if (log) log->push_back("Update");
    // The exchange empties the member before the call, so later Updates find nothing to start.
    if (startInFirstUpdate) StartCoroutine(std::exchange(startInFirstUpdate, nullptr)());
  }
  void LateUpdate() override {
    if (log) log->push_back("LateUpdate");
  }
};

// The function is taken by value, so it is kept in the coroutine's own frame and outlives the
// caller's temporary. "resumed" comes straight after the wait, so its place in the log is where
// the wait ended.
Routine Logged(Lines* log, std::function<Routine()> waitThenReturn) {
  log->push_back("start");
  co_await waitThenReturn();
  log->push_back("resumed");
}

Routine AwaitSeconds(float s) { co_await WaitForSeconds(s); }
Routine AwaitNextFrame() { co_await NextFrame(); }
Routine AwaitEndOfFrame() { co_await EndOfFrame(); }
// Only the pointer is kept, so the flag must live as long as the routine waits on it.
Routine AwaitFlag(const bool* flag) {
  co_await WaitUntil([flag] { return *flag; });
}

// Loops on one kind of wait forever, counting its wake-ups.
Routine Looping(int* wakes, int* freed, int kind) {
  FrameGuard guard(freed);
  for (;;) {
    switch (kind) {
      case 0: co_await WaitForSeconds(0.05f); break;
      case 1: {
        // Worked out anew on each round, two frames past the current one; a fixed target would
        // stay true after its first time and the loop would never suspend again.
        const int target = Time::frameCount() + 2;
        co_await WaitUntil([target] { return Time::frameCount() >= target; });
        break;
      }
      case 2: co_await NextFrame(); break;
      default: co_await EndOfFrame(); break;
    }
    ++*wakes;
  }
}

// Where the line `what` landed: "F<frame>:<line before it>".
std::string PlaceOf(const Lines& log, const std::string& what) {
  // Stays "?" for a line logged before the first frame began.
  std::string frame = "?";
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].starts_with("F")) frame = log[i];
    // Gives the first match only. With the log F1, Update, start, the place of "start" is
    // "F1:Update".
    if (log[i] == what) return frame + ":" + (i > 0 ? log[i - 1] : "");
  }
  return "never";
}

// Gives each test a fresh engine with a phase probe and one host object. The host logs nothing
// until a test sets its log pointer.
class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e.AddSystem<PhaseProbe>(e, log);
    host = &e.CreateGameObject("Host").AddComponent<Host>();
  }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) e.Frame(dt);
  }
  // Declared before the engine: routines still running at the end are freed by its teardown.
  Lines log;
  int wakes = 0;
  int freed = 0;
  Engine e;
  Host* host = nullptr;
};

}  // namespace

// Each case runs in its own engine and starts its routine in the Update of frame 1; where
// "resumed" then lands tells when that kind of wait ends.
TEST_F(RoutineTest, EachWaitResumesAtItsPointOfTheFrame) {
  struct Case {
    const char* name;
    std::function<Routine(bool*)> wait;
    int setFlagInFrame;  // the host's Update raises the flag in this frame (0: never)
    std::string expected;
  };
  // Started in the Update of frame 1; at 60 fps frame n ends at n/60 s.
  const std::vector<Case> cases = {
      {"next frame", [](bool*) { return AwaitNextFrame(); }, 0, "F2:Update"},
      {"end of frame", [](bool*) { return AwaitEndOfFrame(); }, 0, "F1:Draw"},
      {"3/60 s", [](bool*) { return AwaitSeconds(3.0f / 60); }, 0, "F4:Update"},
      {"0 s waits a frame", [](bool*) { return AwaitSeconds(0.0f); }, 0, "F2:Update"},
      {"until, raised in frame 3", [](bool* f) { return AwaitFlag(f); }, 3, "F3:Update"},
      {"until, already true", [](bool* f) { return AwaitFlag(f); }, -1, "F1:start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines;
    Engine engine;
    engine.AddSystem<PhaseProbe>(engine, lines);
    // A negative frame number means the flag is up from the start. The wait then does not suspend
    // at all, and "resumed" directly follows "start".
    auto flag = std::make_shared<bool>(c.setFlagInFrame < 0);
    struct FlagHost : Host {
      std::shared_ptr<bool> flag;
      int raiseIn = 0;
      void Update() override {
        // The base Update goes first, so the "Update" line is logged before the flag goes up. A
        // flag raised in frame 3 is noticed in that same frame, after the Updates.
        Host::Update();
        if (Time::frameCount() == raiseIn) *flag = true;
      }
    };
    auto& h = engine.CreateGameObject("Host").AddComponent<FlagHost>();
    h.log = &lines;
    h.flag = flag;
    h.raiseIn = c.setFlagInFrame;
    auto wait = c.wait;
    // Captures `wait` and `flag` by value and copies them on into the inner function, because this
    // closure is gone once the routine has been started.
    h.startInFirstUpdate = [&lines, wait, flag] {
      return Logged(&lines, [wait, flag] { return wait(flag.get()); });
    };
    for (int i = 0; i < 6; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(PlaceOf(lines, "start"), "F1:Update");
    // The wait of 3/60 s starts at 1/60 s and is due at 4/60 s, which is frame 4.
    EXPECT_EQ(PlaceOf(lines, "resumed"), c.expected);
  }
}

TEST_F(RoutineTest, RoutinesStartedBeforeTheFirstFrameResumeInFrameOne) {
  host->log = &log;
  host->StartCoroutine(Logged(&log, [] { return AwaitNextFrame(); }));
  EXPECT_EQ(log, (Lines{"start"}));  // ran at once up to its wait
  Frames(2);
  // A wait for the next frame begun before any frame ends in frame 1, at its usual point after
  // Update.
  EXPECT_EQ(PlaceOf(log, "resumed"), "F1:Update");
}

TEST_F(RoutineTest, SecondsAreScaledTimeAndStandStillAtScaleZero) {
  host->StartCoroutine(Looping(&wakes, &freed, 0));  // every 0.05 s
  // Ten frames of 0.01 s make 0.1 s, enough for two waits of 0.05 s.
  Frames(10, 0.01f);
  EXPECT_EQ(wakes, 2);
  Time::SetTimeScale(0.0f);
  Frames(100, 0.01f);
  EXPECT_EQ(wakes, 2);
  Time::SetTimeScale(0.5f);
  Frames(10, 0.01f);  // 0.05 s of scaled time
  EXPECT_EQ(wakes, 3);
}

TEST_F(RoutineTest, AwaitedRoutineRunsAtOnceAndItsCallerGoesOnWhenItEnds) {
  auto child = [](Lines* l) -> Routine {
    l->push_back("child start");
    co_await NextFrame();
    co_await NextFrame();
    l->push_back("child end");
  };
  // A lambda's captures live in the closure and not in the coroutine's frame, so this named
  // closure, which holds `child`, has to stay alive until the routine has finished.
  auto parent = [child](Lines* l) -> Routine {
    l->push_back("parent start");
    co_await child(l);
    l->push_back("parent after child");
    co_await child(l);
    l->push_back("parent end");
  };
  host->log = &log;
  host->StartCoroutine(parent(&log));
  EXPECT_EQ(log, (Lines{"parent start", "child start"}));
  Frames(5);
  // The child starts before frame 1, and its two waits end in frames 1 and 2. The parent goes on
  // at once in frame 2 and starts the second child there, which ends in frame 4.
  EXPECT_EQ(PlaceOf(log, "child end"), "F2:Update");
  EXPECT_EQ(PlaceOf(log, "parent after child"), "F2:child end");
  EXPECT_EQ(PlaceOf(log, "parent end"), "F4:child end");
  EXPECT_EQ(e.GetSystem<RoutineSystem>()->runningCount(), 0u);
}

// Runs the five ways of stopping against the four kinds of wait, each pair in a new engine, so
// that no kind of wait is left behind by any of them.
TEST_F(RoutineTest, OwnerDestroyedOrDeactivatedStopsEveryKindOfWait) {
  enum class How { DestroyObject, DestroyComponent, DeactivateSelf, DeactivateParent, StopAll };
  for (How how : {How::DestroyObject, How::DestroyComponent, How::DeactivateSelf,
                  How::DeactivateParent, How::StopAll}) {
    for (int kind = 0; kind < 4; ++kind) {
      SCOPED_TRACE(testing::Message() << "how " << static_cast<int>(how) << " kind " << kind);
      // These hide the fixture's counters so each pair counts from zero, and they stand before the
      // engine because the routine writes to them.
      int wakes = 0;
      int freed = 0;
      Engine engine;
      GameObject& parent = engine.CreateGameObject("Parent");
      GameObject& child = engine.CreateGameObject("Child", &parent.transform());
      Host& owner = child.AddComponent<Host>();
      owner.StartCoroutine(Looping(&wakes, &freed, kind));
      // Ten frames of 0.02 s give 0.2 s, so even the 0.05 s wait has ended several times before
      // the stop.
      for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
      ASSERT_GT(wakes, 0);
      const int before = wakes;
      switch (how) {
        case How::DestroyObject: engine.Destroy(child); break;
        case How::DestroyComponent: engine.Destroy(owner); break;
        case How::DeactivateSelf: child.SetActive(false); break;
        case How::DeactivateParent: parent.SetActive(false); break;
        case How::StopAll: owner.StopAllCoroutines(); break;
      }
      for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
      EXPECT_LE(wakes, before + 1);  // a destroy waits for the frame's end
      EXPECT_EQ(freed, 1);
      EXPECT_EQ(engine.GetSystem<RoutineSystem>()->runningCount(), 0u);
      if (how == How::DeactivateSelf || how == How::DeactivateParent) {
        child.SetActive(true);
        parent.SetActive(true);
        for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
        EXPECT_LE(wakes, before + 1);  // coming back does not bring the routine back
      }
    }
  }
}

// Unlike deactivating the object, disabling the component does not touch its routines: three
// frames still give three wake-ups.
TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
  host->StartCoroutine(Looping(&wakes, &freed, 2));
  host->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(wakes, 3);
  EXPECT_EQ(freed, 0);
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatRoutine) {
  int wakesA = 0;
  int& wakesB = wakes;  // still running when the test ends
  // Both routines report to the same `freed`, so a count of 1 later means that only this one was
  // stopped.
  Coroutine a = host->StartCoroutine(Looping(&wakesA, &freed, 2));
  host->StartCoroutine(Looping(&wakesB, &freed, 2));
  Frames(2);
  host->StopCoroutine(a);
  Frames(2);
  // The stopped routine keeps the wake-ups of the first two frames, while the other goes on to
  // four.
  EXPECT_EQ(wakesA, 2);
  EXPECT_EQ(wakesB, 4);
  EXPECT_EQ(freed, 1);
  host->StopCoroutine(a);  // a stale handle does nothing
  Frames(1);
  EXPECT_EQ(wakesB, 5);
}

TEST_F(RoutineTest, AnotherComponentCannotStopARoutineItDidNotStart) {
  // A local of the test, gone before the fixture's engine is torn down. The routine therefore has
  // to be stopped by its owner before the test ends, or its guard would write to a dead variable.
  int freedHere = 0;
  Coroutine mine = host->StartCoroutine(Looping(&wakes, &freedHere, 2));
  Host& other = e.CreateGameObject("Other").AddComponent<Host>();
  {
    LogCapture captured;
    other.StopCoroutine(mine);
    other.StopAllCoroutines();
    // The two calls give one warning between them: having no routines of its own to stop is
    // nothing to report.
    EXPECT_EQ(captured.Texts(LogType::Warning).size(), 1u);
  }
  Frames(2);
  EXPECT_EQ(wakes, 2);
  host->StopCoroutine(mine);
  // Stopping a suspended routine frees it at once, with no frame in between.
  EXPECT_EQ(freedHere, 1);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfRunsOnToItsNextWaitAndNoFurther) {
  struct Case {
    const char* name;
    std::function<void(Host&)> stop;
  };
  const std::vector<Case> cases = {
      {"deactivates its object", [](Host& h) { h.gameObject().SetActive(false); }},
      {"stops all routines of its owner", [](Host& h) { h.StopAllCoroutines(); }},
      {"destroys its object", [](Host& h) { Destroy(h.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines;
    int freed = 0;
    Engine engine;
    Host& h = engine.CreateGameObject("Host").AddComponent<Host>();
    // The lambda captures nothing and gets all it needs as parameters, which are copied into the
    // coroutine's frame and so stay valid across its waits.
    auto body = [](Host* self, Lines* l, int* f, std::function<void(Host&)> stop) -> Routine {
      FrameGuard guard(f);
      co_await NextFrame();
      // The stop comes from inside the running body, whose frame cannot be destroyed while it
      // executes. The body therefore goes on to its next co_await, and the frame is freed
      // afterwards.
      stop(*self);
      l->push_back("after stop");
      co_await NextFrame();
      l->push_back("next frame");
      co_await WaitForSeconds(0.01f);
      l->push_back("later");
    };
    h.StartCoroutine(body(&h, &lines, &freed, c.stop));
    for (int i = 0; i < 4; ++i) engine.Frame(0.02f);
    EXPECT_EQ(lines, (Lines{"after stop"}));
    EXPECT_EQ(freed, 1);
  }
}

TEST_F(RoutineTest, AConditionThatDeactivatesItsOwnerIsSafe) {
  auto body = [](Host* self, int* f) -> Routine {
    FrameGuard guard(f);
    // The condition stops the very routine it belongs to, so that routine must not be freed until
    // this call has returned. Returning false makes sure that it ends by the stop and not by a
    // finished wait.
    co_await WaitUntil([self] {
      self->gameObject().SetActive(false);
      return false;
    });
  };
  host->StartCoroutine(body(host, &freed));
  Frames(2);
  EXPECT_EQ(freed, 1);
}

TEST_F(RoutineTest, StoppingAnOuterRoutineFreesTheRoutineItAwaits) {
  auto inner = [](int* f) -> Routine {
    FrameGuard guard(f);
    // Far longer than the test runs, so the guard can only be counted because the outer routine
    // was stopped.
    co_await WaitForSeconds(100.0f);
  };
  auto outer = [inner](int* f) -> Routine {
    FrameGuard guard(f);
    co_await inner(f);
  };
  host->StartCoroutine(outer(&freed));
  Frames(2);
  Destroy(host->gameObject());
  Frames(1);
  // One guard for each routine: the awaited one does not outlive the one waiting for it.
  EXPECT_EQ(freed, 2);
}

TEST_F(RoutineTest, InactiveOwnerStartsNothingAndSaysSo) {
  LogCapture captured;
  host->gameObject().SetActive(false);
  // A null counter is fine here because the body, which would write to it, never runs.
  Coroutine c = host->StartCoroutine(Looping(nullptr, &freed, 2));
  const Lines warnings = captured.Texts(LogType::Warning);
  EXPECT_EQ(freed, 0);  // it never ran, so its body's locals never existed
  EXPECT_FALSE(e.System<RoutineSystem>().IsRunning(c));
  ASSERT_EQ(warnings.size(), 1u);
  // The warning has to contain "Host", the name given to the object.
  EXPECT_NE(warnings[0].find("Host"), std::string::npos);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineWithALogLine) {
  LogCapture captured;
  auto throwing = [](int* f) -> Routine {
    FrameGuard guard(f);
    co_await NextFrame();
    throw std::runtime_error("board missing");
  };
  auto awaiting = [throwing](int* f, bool* after) -> Routine {
    // The exception passes through the awaiting routine as well, so the line after this one is not
    // reached.
    co_await throwing(f);
    *after = true;  // never: the whole routine ends with the one it awaited
  };
  bool after = false;
  host->StartCoroutine(awaiting(&freed, &after));
  host->StartCoroutine(Looping(&wakes, &freed, 2));
  Frames(3);
  const Lines exceptions = captured.Texts(LogType::Exception);
  EXPECT_FALSE(after);
  // The looping routine shares this counter and is still waiting, so the single count is the
  // throwing routine's guard.
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(wakes, 3);
  // One log line, although two nested routines ended.
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_NE(exceptions[0].find("board missing"), std::string::npos);
}

TEST_F(RoutineTest, TearingDownTheEngineFreesWaitingRoutines) {
  int freed = 0;
  int wakes = 0;
  {
    Engine engine;
    Host& h = engine.CreateGameObject("Host").AddComponent<Host>();
    GameObject& kept = engine.CreateGameObject("Kept");
    // An object kept across scene loads must still give up its routines when the engine goes.
    engine.DontDestroyOnLoad(kept);
    Host& k = kept.AddComponent<Host>();
    for (int kind = 0; kind < 4; ++kind) {
      h.StartCoroutine(Looping(&wakes, &freed, kind));
    }
    // This routine carries no guard, so the count of 4 below covers only the host's four.
    k.StartCoroutine(AwaitSeconds(5.0f));
    engine.Frame(0.01f);
  }
  EXPECT_EQ(freed, 4);
}

TEST_F(RoutineTest, AWaitOfNoRealTimeHoldsUpNoOtherWait) {
  LogCapture captured;
  int nanWakes = 0;
  auto waitNan = [](int* wakes) -> Routine {
    // Comparisons with NaN are false, so a due time made from it would never count as reached and
    // could upset any ordering by time.
    co_await WaitForSeconds(std::numeric_limits<float>::quiet_NaN());
    ++*wakes;
  };
  host->StartCoroutine(waitNan(&nanWakes));
  host->StartCoroutine(Looping(&wakes, &freed, 0));  // every 0.05 s
  Frames(10, 0.01f);
  EXPECT_EQ(nanWakes, 1);  // treated as no wait: the next frame
  // The 0.05 s loop keeps its normal pace beside the odd wait: two wake-ups in 0.1 s.
  EXPECT_EQ(wakes, 2);
  EXPECT_EQ(captured.Texts(LogType::Warning).size(), 1u);
}
