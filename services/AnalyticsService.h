// The analytics service, kept across scenes: events wait in memory and go to the installation's
// collector (InstallSettings::analyticsUrl) as one JSON batch every 10 s of real time and when
// the game ends. A batch that fails is dropped silently; nothing waits for the collector while
// the game runs. Past 1,000 waiting events the oldest go (one log line). With no collector the
// events are only written to the log.
//
// Batch: {"events":[{"name":"Level","params":{"Second":12},"time":31.5}, ...]}, "time" in s
// since the run started; a parameter is a number or a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AnalyticsService : public engine::Component {
 public:
  static engine::Ref<AnalyticsService> instance;

  static constexpr std::size_t maxQueued = 1000;
  static constexpr double batchInterval = 10.0;  // s of real time between batches
  static constexpr float httpTimeout = 5.0f;     // s a batch may take
  static constexpr int finalBatchWait = 1000;    // ms the last batch may hold up the exit

  using Value = std::variant<int, std::string>;
  struct Event {
    std::string name;
    std::vector<std::pair<std::string, Value>> params;
    double time = 0.0;  // s since the run started
  };

  // Registers (a duplicate destroys its object) and survives scene loads.
  void Awake() override;
  // Sends the waiting events once a batch is due.
  void Update() override;
  // The game ends: the waiting events go out as the last batch.
  void OnDestroy() override;

  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameter, int value);
  // Sends every waiting event now as one batch (nothing without a collector or an event).
  void Flush();

  const std::deque<Event>& queued() const { return queue_; }
  // The batch document of `events`.
  static std::string BatchJson(const std::deque<Event>& events);

 private:
  void Queue(Event event);
  // Starts the POST of the waiting events; the request's id, or 0.
  std::uint64_t SendBatch();

  std::deque<Event> queue_;
  double nextBatchAt_ = batchInterval;
  bool dropLogged_ = false;  // one line per run of dropped events
};
