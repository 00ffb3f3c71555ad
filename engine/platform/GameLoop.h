// Runs the game: each step polls the platform's events, runs the engine frames the clock says
// are due, and shows the result. A step never blocks, so a browser can call one per page
// frame; Run is the desktop's own loop, which may wait between steps.
#pragma once

#include "engine/platform/FrameClock.h"

namespace engine {

class Engine;
class Platform;

class GameLoop {
 public:
  GameLoop(Engine& engine, Platform& platform, FrameClockConfig clock = {});

  // One callback's work. Returns the engine frames it ran (0 when none was due yet). The
  // platform's focus changes reach the engine first; while the game is out of focus no frame
  // runs, and the time away is taken off the game's clock.
  int Step();
  // Steps until the platform asks to quit, a stop signal came (StopSignals), or `frames` engine
  // frames have run (-1: no limit).
  void Run(int frames = -1);

  int framesRun() const { return framesRun_; }
  const FramesDue& lastDue() const { return due_; }

 private:
  Engine& engine_;
  Platform& platform_;
  FrameClock clock_;
  FramesDue due_;
  int framesRun_ = 0;
  int frameLimit_ = -1;  // frames Run may reach in all; -1 none
  int appliedVSync_ = -1;  // the vertical-sync count last handed to the platform
  double awaySince_ = -1.0;  // platform time the focus went, or -1 while focused
  double awayTotal_ = 0.0;   // s spent out of focus, off the clock
};

}  // namespace engine
