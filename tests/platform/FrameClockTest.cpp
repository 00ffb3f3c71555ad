// Frame timing: the fixed clock ignores the real time, the real clock holds frames back to the
// target rate, and the catching-up clock runs a few frames at most after a stall.
#include <gtest/gtest.h>

#include "engine/platform/FrameClock.h"

using namespace engine;

TEST(FrameClock, FixedStepIsOneSixtiethWhateverTheTime) {
  FrameClock clock({ClockMode::Fixed});
  for (double now : {0.0, 0.0, 5.0, 5.001, 100.0}) {
    const FramesDue d = clock.Advance(now, 30);
    EXPECT_EQ(d.frames, 1);
    EXPECT_FLOAT_EQ(d.delta, 1.0f / 60.0f);
  }
}

TEST(FrameClock, RealClockHoldsFramesBackToTheTargetRate) {
  FrameClock clock({ClockMode::Real});
  struct Step {
    double now;
    int target;
    int frames;
    float delta;
  };
  const Step steps[] = {
      {0.000, 30, 1, 1.0f / 60.0f},  // the first frame counts as one step
      {0.010, 30, 0, 0.0f},          // too early for 30 fps
      {0.034, 30, 1, 0.034f},
      {0.040, -1, 1, 0.006f},        // no target: every call is a frame (vertical sync paces)
      {1.040, 30, 1, 1.0f},          // after a stall the frame is long; the engine caps it
  };
  for (const Step& s : steps) {
    const FramesDue d = clock.Advance(s.now, s.target);
    SCOPED_TRACE(s.now);
    EXPECT_EQ(d.frames, s.frames);
    if (s.frames) {
      EXPECT_NEAR(d.delta, s.delta, 1e-5f);
    }
  }
}

TEST(FrameClock, CatchingUpIsCappedAfterAStall) {
  FrameClock clock({ClockMode::FixedRealTime, 0.01f, 4});
  EXPECT_EQ(clock.Advance(0.0, -1).frames, 1);
  EXPECT_EQ(clock.Advance(0.025, -1).frames, 2);  // 2.5 steps: two now, half kept
  EXPECT_EQ(clock.Advance(0.030, -1).frames, 1);  // the kept half plus this half
  const FramesDue stall = clock.Advance(2.0, -1);
  EXPECT_EQ(stall.frames, 4);
  EXPECT_FLOAT_EQ(stall.delta, 0.01f);
  EXPECT_EQ(clock.Advance(2.005, -1).frames, 0);  // the missed time is dropped, not owed
  EXPECT_EQ(clock.Advance(2.010, -1).frames, 1);
}
