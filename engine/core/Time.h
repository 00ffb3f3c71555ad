// Game time of the current engine: scaled and unscaled clocks, the frame's delta, frame count.
#pragma once

namespace engine {

struct TimeState {
  double time = 0.0;                // s of scaled time since start
  double unscaledTime = 0.0;        // s of real (or fixed-step) time since start
  float deltaTime = 0.0f;           // s, this frame, scaled
  float unscaledDeltaTime = 0.0f;   // s, this frame
  float timeScale = 1.0f;           // 0 stands scaled waits and tweens still
  float maximumDeltaTime = 1.0f / 3.0f;  // s; a stall longer than this counts as this long
  int frameCount = 0;
  int targetFrameRate = -1;         // frames per s; -1 lets the platform choose
  int vSyncCount = 1;               // 0 off, 1 every refresh
};

// Scaled time is summed from float deltas: a routine's wait or a timer due at t fires once the
// clock is within this much of t, so a wait of exactly N fixed steps ends on step N.
inline constexpr double kDueTimeTolerance = 1e-6;  // s

// Static view of the current engine's clock, in the shape the game code expects.
class Time {
 public:
  static float time();
  static float unscaledTime();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static TimeState& state();
};

}  // namespace engine
