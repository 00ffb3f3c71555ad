// Named timers: firing after a scaled delay, repeating, cancelling by name, re-arming from the
// action, and stopping with the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/routine/TimerSystem.h"
#include "engine/LogCapture.h"

using namespace engine;

namespace {

// Schedules named callbacks on an owner component, steps the engine in fixed frames and checks in
// which frames the callbacks ran. The callbacks raise counters that the tests hold by reference,
// and a helper turns the growth of a counter into frame numbers. Cases that need a clock starting
// at zero build an engine of their own; the others share the fixture's engine and owner.
struct Owner : Component {};

class TimerTest : public ::testing::Test {
 protected:
  // Steps frames of `dt` and returns the frames (1-based from here) in which `calls` grew.
  std::vector<int> FramesWithCalls(const int& calls, int frames, float dt = 0.1f) {
    // A frame is listed once per call, so two calls in frame 3 would give {3, 3}. The counter has
    // to come in by reference, since it changes while the frames run.
    std::vector<int> out;
    for (int i = 1; i <= frames; ++i) {
      const int before = calls;
      e.Frame(dt);
      for (int c = before; c < calls; ++c) out.push_back(i);
    }
    return out;
  }
  // Must stay above the owner, whose initializer already creates an object in this engine.
  Engine e;
  Owner& owner = e.CreateGameObject("Panel").AddComponent<Owner>();
};

}  // namespace

TEST_F(TimerTest, FiresOnceAfterTheDelayOrEveryRateWhenRepeating) {
  struct Case {
    const char* name;
    float delay;
    float rate;  // 0: once
    std::vector<int> frames;
  };
  // With frames of 0.1 s, a delay of 0.25 is passed at 0.3, in frame 3. Repeating from 0.2 every
  // 0.3 is due at 0.2, 0.5 and 0.8, so in frames 2, 5 and 8. A rate of 0.05 would be due twice a
  // frame, but the missed calls are not made up.
  const std::vector<Case> cases = {
      {"0.3 s", 0.3f, 0.0f, {3}},
      {"0 s fires next frame", 0.0f, 0.0f, {1}},
      {"0.25 s fires in the first frame past it", 0.25f, 0.0f, {3}},
      {"repeating 0.2 then every 0.3", 0.2f, 0.3f, {2, 5, 8}},
      {"repeating faster than frames fires once a frame", 0.1f, 0.05f, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Owner& o = engine.CreateGameObject("Panel").AddComponent<Owner>();
    int calls = 0;
    if (c.rate > 0) {
      InvokeRepeating(o, "tick", c.delay, c.rate, [&] { ++calls; });
    } else {
      Invoke(o, "tick", c.delay, [&] { ++calls; });
    }
    std::vector<int> fired;
    for (int i = 1; i <= 8; ++i) {
      const int before = calls;
      engine.Frame(0.1f);
      for (int k = before; k < calls; ++k) fired.push_back(i);
    }
    EXPECT_EQ(fired, c.frames);
    // After eight frames a single call has fired and is forgotten, while a repeating one is still
    // pending.
    EXPECT_EQ(IsInvoking(o, "tick"), c.rate > 0);
  }
}

TEST_F(TimerTest, DueCallsOfOneFrameFireInDueOrder) {
  std::string order;
  Invoke(owner, "b", 0.25f, [&] { order += "b"; });
  Invoke(owner, "a", 0.21f, [&] { order += "a"; });
  Invoke(owner, "c", 0.25f, [&] { order += "c"; });
  // One long frame makes all three due together. The earliest due time goes first, although it was
  // scheduled second; b and c tie at 0.25 and keep the order in which they were scheduled.
  e.Frame(0.3f);
  EXPECT_EQ(order, "abc");
}

TEST_F(TimerTest, CancelInvokeCancelsEveryPendingCallOfThatNameOnly) {
  int hints = 0;
  int others = 0;
  Invoke(owner, "remindHint", 0.5f, [&] { ++hints; });
  Invoke(owner, "remindHint", 1.0f, [&] { ++hints; });
  InvokeRepeating(owner, "remindHint", 0.2f, 0.2f, [&] { ++hints; });
  Invoke(owner, "other", 0.5f, [&] { ++others; });
  Owner& second = e.CreateGameObject("Other").AddComponent<Owner>();
  Invoke(second, "remindHint", 0.5f, [&] { ++others; });
  EXPECT_TRUE(IsInvoking(owner, "remindHint"));
  CancelInvoke(owner, "remindHint");
  EXPECT_FALSE(IsInvoking(owner, "remindHint"));
  EXPECT_TRUE(IsInvoking(owner, "other"));
  EXPECT_TRUE(IsInvoking(owner));
  // Fifteen frames are 1.5 s, past the longest delay of 1.0, so a call that survived the cancel
  // would show. The two other calls are the differently named one and the second owner's of the
  // same name.
  FramesWithCalls(hints, 15);
  EXPECT_EQ(hints, 0);
  EXPECT_EQ(others, 2);
  EXPECT_FALSE(IsInvoking(owner));
}

TEST_F(TimerTest, ReArmingFromTheActionRestartsTheCountdown) {
  int calls = 0;
  // Needs a named std::function type, because the lambda refers to itself to schedule the next
  // call. Cancelling before scheduling leaves one pending call at most, and each countdown starts
  // at the frame that fired: 3, 6, 9.
  std::function<void()> remind = [&] {
    ++calls;
    CancelInvoke(owner, "remindHint");
    Invoke(owner, "remindHint", 0.3f, remind);
  };
  Invoke(owner, "remindHint", 0.3f, remind);
  EXPECT_EQ(FramesWithCalls(calls, 10), (std::vector<int>{3, 6, 9}));
}

TEST_F(TimerTest, ARepeatingTimerCancelledInItsOwnActionStops) {
  int calls = 0;
  InvokeRepeating(owner, "pulse", 0.1f, 0.1f, [&] {
    if (++calls == 2) CancelInvoke(owner, "pulse");
  });
  FramesWithCalls(calls, 6);
  EXPECT_EQ(calls, 2);
}

TEST_F(TimerTest, TimeScaleZeroHoldsTimers) {
  int calls = 0;
  Invoke(owner, "later", 0.2f, [&] { ++calls; });
  Time::SetTimeScale(0.0f);
  // Twenty frames are 2 s of real time but no scaled time. The full 0.2 s is therefore still to
  // run afterwards, which takes two frames.
  FramesWithCalls(calls, 20);
  EXPECT_EQ(calls, 0);
  Time::SetTimeScale(1.0f);
  EXPECT_EQ(FramesWithCalls(calls, 3), (std::vector<int>{2}));
}

TEST_F(TimerTest, TimersOfADestroyedOrDeactivatedOwnerStop) {
  enum class How { DestroyObject, DestroyComponent, Deactivate, DeactivateParent };
  for (How how : {How::DestroyObject, How::DestroyComponent, How::Deactivate,
                  How::DeactivateParent}) {
    SCOPED_TRACE(static_cast<int>(how));
    Engine engine;
    GameObject& parent = engine.CreateGameObject("Canvas");
    GameObject& panel = engine.CreateGameObject("Panel", &parent.transform());
    Owner& o = panel.AddComponent<Owner>();
    int calls = 0;
    InvokeRepeating(o, "pulse", 0.1f, 0.1f, [&] { ++calls; });
    Invoke(o, "once", 0.5f, [&] { ++calls; });
    engine.Frame(0.1f);
    ASSERT_EQ(calls, 1);
    switch (how) {
      case How::DestroyObject: engine.Destroy(panel); break;
      case How::DestroyComponent: engine.Destroy(o); break;
      case How::Deactivate: panel.SetActive(false); break;
      case How::DeactivateParent: parent.SetActive(false); break;
    }
    // Deactivating drops the timers at once, so the count stays at 1. Destroying lets the pulse at
    // 0.2 s through, giving 2, but the single call at 0.5 s no longer comes.
    for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
    const bool destroyed = how == How::DestroyObject || how == How::DestroyComponent;
    EXPECT_EQ(calls, destroyed ? 2 : 1);  // a destroy lands after this frame's timers
    // The owner may only be touched in the cases where it still exists. Waking it again must not
    // revive the dropped timers, so the count does not move.
    if (!destroyed) {
      EXPECT_FALSE(IsInvoking(o));
      panel.SetActive(true);
      parent.SetActive(true);
      for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
      EXPECT_EQ(calls, 1);
    }
  }
}

TEST_F(TimerTest, InactiveOwnerOrMissingActionSchedulesNothing) {
  int calls = 0;
  {
    LogCapture captured;
    Invoke(owner, "nothing", 0.1f, nullptr);
    owner.gameObject().SetActive(false);
    Invoke(owner, "asleep", 0.1f, [&] { ++calls; });
    EXPECT_EQ(captured.Texts(LogType::Error).size(), 1u);
    EXPECT_EQ(captured.Texts(LogType::Warning).size(), 1u);
  }
  EXPECT_FALSE(IsInvoking(owner));
  // Woken before the frames run, so a count of 0 proves the call was never stored, not just held
  // back by an inactive owner.
  owner.gameObject().SetActive(true);
  FramesWithCalls(calls, 3);
  EXPECT_EQ(calls, 0);
}
