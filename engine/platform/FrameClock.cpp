// Frame timing for the fixed and the real clock.
#include "engine/platform/FrameClock.h"

#include <algorithm>

namespace engine {

FramesDue FrameClock::Advance(double now, int targetFrameRate) {
  const double step = config_.step > 0.0f ? config_.step : 1.0 / 60.0;
  if (config_.mode == ClockMode::Fixed) {
    return {1, static_cast<float>(step), now};
  }
  if (!started_) {
    // The first frame has no past to measure: it counts as one step.
    started_ = true;
    last_ = now;
    return {1, static_cast<float>(step), now + step};
  }
  if (config_.mode == ClockMode::FixedRealTime) {
    accumulated_ += std::max(0.0, now - last_);
    last_ = now;
    int frames = static_cast<int>(accumulated_ / step);
    const int cap = std::max(1, config_.maxCatchUpSteps);
    if (frames > cap) {
      // After a stall the game slows down instead of racing through the missed time.
      frames = cap;
      accumulated_ = 0.0;
    } else {
      accumulated_ -= frames * step;
    }
    return {frames, static_cast<float>(step), now + (step - accumulated_)};
  }
  const double interval = targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
  const double elapsed = now - last_;
  // A frame a hair early (timer granularity) still counts, or 60 fps would drop to 30.
  if (interval > 0.0 && elapsed < interval * 0.95) {
    return {0, 0.0f, last_ + interval};
  }
  last_ = now;
  return {1, static_cast<float>(std::max(0.0, elapsed)), now + interval};
}

}  // namespace engine
