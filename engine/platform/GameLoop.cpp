// The frame loop runner between a platform backend and the engine.
#include "engine/platform/GameLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StopSignals.h"

namespace engine {

GameLoop::GameLoop(Engine& engine, Platform& platform, FrameClockConfig clock)
    : engine_(engine), platform_(platform), clock_(clock) {}

int GameLoop::Step() {
  platform_.PollEvents();
  for (const bool focus : platform_.TakeFocusChanges()) {
    const double now = platform_.Now();
    if (!focus && awaySince_ < 0.0) awaySince_ = now;
    if (focus && awaySince_ >= 0.0) {
      awayTotal_ += now - awaySince_;
      awaySince_ = -1.0;
    }
    engine_.SetApplicationFocus(focus);
  }
  if (awaySince_ >= 0.0) {
    // Nothing runs while the player is away; look again a little later.
    due_ = {0, 0.0f, platform_.Now() + 0.1};
    return 0;
  }
  TimeState& time = engine_.time();
  if (time.vSyncCount != appliedVSync_) {
    appliedVSync_ = time.vSyncCount;
    platform_.SetVSyncCount(appliedVSync_);
  }
  due_ = clock_.Advance(platform_.Now() - awayTotal_, time.targetFrameRate);
  due_.nextTime += awayTotal_;
  int ran = 0;
  for (int i = 0; i < due_.frames && (frameLimit_ < 0 || framesRun_ < frameLimit_); ++i) {
    ++ran;
    Screen::Set(platform_.width(), platform_.height(), Screen::dpi());
    engine_.Frame(due_.delta);
    ++framesRun_;
  }
  if (ran > 0) platform_.Swap();
  return ran;
}

void GameLoop::Run(int frames) {
  frameLimit_ = frames;
  // A stop signal (StopSignals) ends the run before the next frame, as closing the window does.
  while (!platform_.quitRequested() && StopSignals::caught() == 0 &&
         (frames < 0 || framesRun_ < frames)) {
    if (Step() == 0) platform_.WaitUntil(due_.nextTime);
  }
  frameLimit_ = -1;
}

}  // namespace engine

