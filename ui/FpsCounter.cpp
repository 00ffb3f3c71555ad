// Counting frames over real time for the test panel's frame-rate display.
#include "ui/FpsCounter.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

// Averages the frame rate over real time: Update sums unscaled time and frames, writes a reading
// once kInterval has passed and starts again from zero, as enabling does.
void FpsCounter::OnEnable() {
  elapsed_ = 0.0f;
  frames_ = 0;
  if (fpsText) {
    fpsText->SetText("-- FPS");
    fpsText->gameObject().SetActive(true);
  }
}

void FpsCounter::OnDisable() {
  if (fpsText) fpsText->gameObject().SetActive(false);
}

void FpsCounter::Update() {
  elapsed_ += engine().time().unscaledDeltaTime;
  ++frames_;
  if (elapsed_ < kInterval) return;
  // 31 frames in 0.51 s give 60.8, shown as 61 FPS.
  const int fps = static_cast<int>(std::lround(static_cast<float>(frames_) / elapsed_));
  if (fpsText) fpsText->SetText(std::to_string(fps) + " FPS");
  elapsed_ = 0.0f;
  frames_ = 0;
}
