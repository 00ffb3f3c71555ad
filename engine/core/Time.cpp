// Static access to the current engine's clock.
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Reads and writes the current engine's TimeState, looked up afresh on each call, so no clock is
// cached here. The running times are kept as doubles and narrowed to float only when read.
TimeState& Time::state() { return Engine::Current().time(); }
float Time::time() { return static_cast<float>(state().time); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::deltaTime() { return state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::timeScale() { return state().timeScale; }
void Time::SetTimeScale(float scale) {
  // Checked before the clamp, because std::max(0.0f, NaN) would give 0 and infinity would pass
  // through.
  if (!std::isfinite(scale)) {
    Log::Warning("Time::SetTimeScale: " + std::to_string(scale) + " is not a scale; keeping " +
                 std::to_string(state().timeScale));
    return;
  }
  // A negative scale such as -0.5 is stored as 0.
  state().timeScale = std::max(0.0f, scale);
}
int Time::frameCount() { return state().frameCount; }
int Time::targetFrameRate() { return state().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }

}  // namespace engine
