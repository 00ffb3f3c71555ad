// Decides when frames are due and how long each one is: a fixed 1/60 s step for headless runs
// (the same run every time), or the real clock for play. Pure logic, so tests drive it with
// made-up times.
#pragma once

namespace engine {

enum class ClockMode {
  Fixed,          // every Advance is one frame of `step`, whatever the time
  FixedRealTime,  // frames of `step` that keep up with the real time, catching up a little
  Real,           // one frame of the real elapsed time, held back to the target frame rate
};

struct FrameClockConfig {
  ClockMode mode = ClockMode::Real;
  float step = 1.0f / 60.0f;  // s per frame in the fixed modes
  int maxCatchUpSteps = 4;    // frames at most in one Advance after a stall (FixedRealTime)
};

struct FramesDue {
  int frames = 0;      // how many engine frames to run now
  float delta = 0.0f;  // s, each
  double nextTime = 0.0;  // s on the caller's clock when the next frame may be due
};

class FrameClock {
 public:
  explicit FrameClock(FrameClockConfig config = {}) : config_(config) {}

  // `now` in s on any monotonic clock; `targetFrameRate` <= 0 lets vertical sync pace (Real).
  FramesDue Advance(double now, int targetFrameRate);
  const FrameClockConfig& config() const { return config_; }

 private:
  FrameClockConfig config_;
  bool started_ = false;
  double last_ = 0.0;         // s, when the last frame ran (Real) or time accounted (FixedRealTime)
  double accumulated_ = 0.0;  // s not yet turned into fixed steps
};

}  // namespace engine
