// Queued analytics events and their batches to the collector.
#include "services/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/net/HttpClient.h"
#include "services/InstallSettings.h"

// Collects events in memory and posts them to the collector as JSON batches. Both LogEvent
// overloads end in Queue, which stamps the time and either writes a log line or appends to queue_.
// Update, Flush and OnDestroy empty that queue through SendBatch, which uses BatchJson for the
// body. Awake has to come first, since it claims the instance and sets when the first batch is
// due.
engine::Ref<AnalyticsService> AnalyticsService::instance;

void AnalyticsService::Awake() {
  if (!engine::ClaimInstance(instance, this)) return;
  engine().DontDestroyOnLoad(gameObject());
  nextBatchAt_ = engine().time().unscaledTime + batchInterval;
}

void AnalyticsService::Update() {
  const double now = engine().time().unscaledTime;
  if (now < nextBatchAt_) return;
  // Counted from now rather than from the missed due time, so a stall costs one batch and not a
  // burst: due at 10, reached at 34, next at 44.
  nextBatchAt_ = now + batchInterval;
  Flush();
}

void AnalyticsService::OnDestroy() {
  // A duplicate that lost the claim in Awake ends here too; it must not send or hold up anything.
  if (instance.get() != this) return;
  const std::uint64_t id = SendBatch();
  if (id == 0) return;
  // The run is over and nothing else is played: give the last batch a moment to leave.
  engine::HttpClient& http = engine().System<engine::HttpClient>();
  // Each turn counts as 50 ms, so a limit of 1000 allows at most 20 turns; the loop ends sooner
  // once the request is no longer pending.
  for (int waited = 0; waited < finalBatchWait && http.IsPending(id); waited += 50) {
    http.WaitAndPoll(50);
  }
}

void AnalyticsService::LogEvent(const std::string& name) { Queue(Event{name, {}, 0.0}); }

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameter,
                                int value) {
  Queue(Event{name, {{parameter, Value(value)}}, 0.0});
}

void AnalyticsService::Queue(Event event) {
  event.time = engine().time().unscaledTime;
  if (InstallSettings::Current().analyticsUrl.empty()) {
    std::string line = "Analytics: " + event.name;
    for (const auto& [key, value] : event.params) {
      line += " " + key + "=" +
              (std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                                  : std::get<std::string>(value));
    }
    engine::Log::Info(line);
    return;
  }
  if (queue_.size() >= maxQueued) {
    queue_.pop_front();
    if (!dropLogged_) {
      dropLogged_ = true;
      engine::Log::Warning("Analytics: more than " + std::to_string(maxQueued) +
                           " events waiting; the oldest are dropped");
    }
  }
  queue_.push_back(std::move(event));
}

void AnalyticsService::Flush() { SendBatch(); }

std::uint64_t AnalyticsService::SendBatch() {
  const std::string& address = InstallSettings::Current().analyticsUrl;
  if (address.empty() || queue_.empty()) return 0;
  std::string body = BatchJson(queue_);
  // The body already holds the events, so the queue can be emptied before the outcome is known.
  // Resetting the flag lets a later overflow warn again.
  queue_.clear();
  dropLogged_ = false;
  // A batch that fails is lost: analytics never hold up or trouble the game.
  return engine().System<engine::HttpClient>().PostBody(
      address, std::move(body), "application/json", httpTimeout,
      [](const engine::HttpResponse&) {});
}

std::string AnalyticsService::BatchJson(const std::deque<Event>& events) {
  nlohmann::json list = nlohmann::json::array();
  for (const Event& event : events) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : event.params) {
      if (std::holds_alternative<int>(value)) {
        params[key] = std::get<int>(value);
      } else {
        params[key] = std::get<std::string>(value);
      }
    }
    list.push_back({{"name", event.name}, {"params", std::move(params)}, {"time", event.time}});
  }
  nlohmann::json batch = {{"events", std::move(list)}};
  // With the replace handler, invalid UTF-8 in a name or text becomes the replacement character;
  // the default handler would throw here.
  return batch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
