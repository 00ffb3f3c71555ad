// The remote-configuration service over the game's HTTP client and the saved state.
#include "services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/InstallSettings.h"

// Values pass through three stores: registered defaults, the last fetched document, and the active
// values that GetValue tries before the defaults. FetchAsync fills only the fetched store, and
// ActivateFetched moves it into the active one and saves it as text, which SetDefaults reads back
// in a later run. ParseDocument reads both the network reply and the saved text. Outcomes travel
// through Task, whose continuations run on failure as well as success. SetDefaults belongs before
// the fetch, so that the kept values are in force while it runs.
const char* RemoteConfig::StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

void RemoteConfig::Task::ContinueWith(std::function<void()> continuation) {
  if (!continuation) return;
  if (completed_) {
    continuation();
    return;
  }
  continuations_.push_back(std::move(continuation));
}

void RemoteConfig::Task::Complete(bool succeeded, std::string error) {
  // The first outcome stands; a later call neither changes it nor runs the continuations again.
  if (completed_) return;
  completed_ = true;
  succeeded_ = succeeded;
  error_ = std::move(error);
  // The list is moved out before it is walked, and the result is already set, so a continuation
  // can read the outcome or add another one, which then runs at once without touching the list
  // being walked.
  std::vector<std::function<void()>> waiting = std::move(continuations_);
  continuations_.clear();
  for (auto& continuation : waiting) continuation();
}

RemoteConfig& RemoteConfig::DefaultInstance() {
  static RemoteConfig service;
  return service;
}

std::shared_ptr<RemoteConfig::Task> RemoteConfig::FixDependenciesAsync() {
  auto task = std::make_shared<Task>();
  task->Complete(true);
  return task;
}

void RemoteConfig::SetDefaults(std::vector<std::pair<std::string, std::string>> defaults) {
  // Replaces the earlier defaults as a whole; if a key is given twice, the last value stays.
  defaults_.clear();
  for (auto& [key, value] : defaults) defaults_[std::move(key)] = std::move(value);
  if (InstallSettings::Current().remoteConfigUrl.empty()) return;  // off: defaults only
  // The values a previous run activated hold until a fetch brings newer ones.
  const std::string kept = engine::PlayerPrefs::GetString(activeValuesKey);
  if (kept.empty()) return;
  std::map<std::string, std::string> values;
  std::vector<std::string> skipped;
  std::string fault;
  // Parsed into a local map, so text that cannot be read leaves active_ as it was.
  if (ParseDocument(kept, values, skipped, fault)) {
    active_ = std::move(values);
  } else {
    engine::Log::Warning("Remote configuration: the kept values cannot be read (" + fault +
                         "); using the defaults until a fetch");
  }
}

std::shared_ptr<RemoteConfig::Task> RemoteConfig::FetchAsync(engine::Engine& engine) {
  auto task = std::make_shared<Task>();
  const std::string& address = InstallSettings::Current().remoteConfigUrl;
  if (address.empty()) {
    task->Complete(false, "no remote-configuration address");
    return task;
  }
  const unsigned generation = generation_;
  engine.System<engine::HttpClient>().Get(
      address, httpTimeout, [this, task, generation](const engine::HttpResponse& response) {
        if (generation != generation_) {
          task->Complete(false, "the service was reset");
          return;
        }
        if (!response.ok()) {
          const std::string why = !response.error.empty()
                                      ? response.error
                                      : "HTTP status " + std::to_string(response.status);
          engine::Log::Warning("Remote configuration: fetch failed: " + why);
          task->Complete(false, why);
          return;
        }
        std::map<std::string, std::string> values;
        std::vector<std::string> skipped;
        std::string fault;
        if (!ParseDocument(response.body, values, skipped, fault)) {
          engine::Log::Warning("Remote configuration: fetched document refused: " + fault);
          task->Complete(false, fault);
          return;
        }
        for (const std::string& key : skipped) {
          const std::string shown = key.size() <= 40 ? key : key.substr(0, 40) + "...";
          engine::Log::Warning("Remote configuration: \"" + shown +
                               "\" is not a text value; left out");
        }
        fetched_ = std::move(values);
        task->Complete(true);
      });
  return task;
}

bool RemoteConfig::ActivateFetched() {
  // An optional tells "nothing fetched" from a fetched "{}". The empty document does get
  // activated, and every key then falls back to its default.
  if (!fetched_) return false;
  active_ = std::move(*fetched_);
  // A moved-from optional still counts as holding a value; without the reset, a second call would
  // activate and save an emptied map.
  fetched_.reset();
  engine::PlayerPrefs::SetString(activeValuesKey, WriteDocument(active_));
  return true;
}

std::optional<std::string> RemoteConfig::GetValue(const std::string& key) const {
  // A key that is present with empty text gives that empty text, not the default.
  if (auto found = active_.find(key); found != active_.end()) return found->second;
  if (auto found = defaults_.find(key); found != defaults_.end()) return found->second;
  return std::nullopt;
}

// The saved document stays, so a later SetDefaults takes it up again while an address is set.
void RemoteConfig::Reset() {
  defaults_.clear();
  active_.clear();
  fetched_.reset();
  ++generation_;
}

bool RemoteConfig::ParseDocument(std::string_view text, std::map<std::string, std::string>& values,
                                 std::vector<std::string>& skipped, std::string& fault) {
  values.clear();
  skipped.clear();
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    fault = "not JSON";
    return false;
  }
  if (!document.is_object()) {
    fault = "not a JSON object";
    return false;
  }
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else {
      skipped.push_back(key);
    }
  }
  return true;
}

std::string RemoteConfig::WriteDocument(const std::map<std::string, std::string>& values) {
  // Starts as an object because a default json value is null: an empty map must be written as
  // "{}", which ParseDocument accepts, and not as "null", which it refuses.
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values) document[key] = value;
  // Texts that are not UTF-8 are written with replacement characters rather than refused.
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
