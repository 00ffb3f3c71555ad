// What the browser build keeps for the page's lifetime: the backend, the engine, its loop and
// the time each frame took on the main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/Platform.h"

// The last frames' main-thread times in ms, the oldest overwritten first.
class FrameTimes {
 public:
  static constexpr std::size_t kKept = 1200;
  void Add(double ms) {
    if (times_.size() < kKept) {
      times_.push_back(ms);
    } else {
      times_[next_] = ms;
    }
    next_ = (next_ + 1) % kKept;
  }
  void Clear() {
    times_.clear();
    next_ = 0;
  }
  const std::vector<double>& times() const { return times_; }

 private:
  std::vector<double> times_;
  std::size_t next_ = 0;
};

struct WebApp {
  // Made first and gone last: the renderer's GL objects go while the context lives.
  std::unique_ptr<engine::Platform> platform;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::GameLoop> loop;
  FrameTimes frameTimes;
  std::string fetchResult = "{}";  // the last trailmaze_fetch's outcome, as JSON
};

WebApp& TheWebApp();
