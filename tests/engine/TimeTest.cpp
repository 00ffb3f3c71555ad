// Game time: scaled and unscaled clocks, time scale 0, the stall cap and the frame count.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/LogCapture.h"

using namespace engine;

TEST(Time, ScaledTimeFollowsTheScaleAndUnscaledTimeDoesNot) {
  Engine e;
  struct Step {
    float scale;
    float dt;
    float deltaTime;  // expected scaled delta
  };
  const Step steps[] = {
      {1.0f, 0.1f, 0.1f}, {0.5f, 0.1f, 0.05f}, {0.0f, 0.1f, 0.0f}, {2.0f, 0.1f, 0.2f},
      {1.0f, 2.0f, 1.0f / 3.0f},  // a stall counts as at most a third of a second
      {1.0f, -1.0f, 0.0f},        // a clock going backwards counts as no time
      {-3.0f, 0.1f, 0.0f},        // a negative scale is clamped to 0
  };
  double time = 0.0;
  double unscaled = 0.0;
  int frame = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "scale " << s.scale << " dt " << s.dt);
    Time::SetTimeScale(s.scale);
    e.Frame(s.dt);
    time += s.deltaTime;
    unscaled += std::max(0.0f, s.dt);
    ++frame;
    EXPECT_FLOAT_EQ(Time::deltaTime(), s.deltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), std::max(0.0f, s.dt));
    EXPECT_NEAR(Time::time(), time, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), unscaled, 1e-5);
    EXPECT_EQ(Time::frameCount(), frame);
  }
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(Time, EachEngineKeepsItsOwnClock) {
  Engine outer;
  outer.Frame(0.25f);
  {
    Engine inner;  // the current one while it lives
    inner.Frame(0.1f);
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);
    Time::SetTargetFrameRate(30);
    EXPECT_EQ(inner.time().targetFrameRate, 30);
  }
  EXPECT_FLOAT_EQ(Time::time(), 0.25f);
  EXPECT_EQ(Time::targetFrameRate(), -1);
}

TEST(Time, AScaleThatIsNotANumberIsLoggedAndTheOneBeforeKept) {
  // An infinite scale made the scaled clock infinite for good: every later wait and tween
  // ended at once, forever.
  LogCapture logs;
  Engine e;
  Time::SetTimeScale(0.5f);
  const float bad[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()};
  for (float scale : bad) {
    SCOPED_TRACE(scale);
    const std::size_t warnings = logs.Texts(LogType::Warning).size();
    Time::SetTimeScale(scale);
    EXPECT_EQ(logs.Texts(LogType::Warning).size(), warnings + 1);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    const double before = e.time().time;
    e.Frame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_NEAR(e.time().time, before + 0.05, 1e-6);
  }
}
