// The game's remote-configuration service: the defaults the game registers, a document fetched
// from the installation's address (InstallSettings::remoteConfigUrl: a GET answered with one
// JSON object of key to text value), and the active values the game reads. Activating makes
// the last fetched document the active one and keeps it in the saved state, so a player who
// goes offline keeps the values last fetched. With no address the service is off: nothing is
// requested and only the registered defaults are read.
//
// Use (NimbrelManager does this at start-up, then Config::SetRemoteConfigValues reads):
//   RemoteConfig& rc = RemoteConfig::DefaultInstance();
//   rc.SetDefaults(Config::RemoteDefaults());
//   auto task = rc.FetchAsync(engine());
//   task->ContinueWith([] { ... });  // on any outcome, on the main thread
//   ...later: rc.ActivateFetched(); rc.GetValue("worldsOrder");
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

class RemoteConfig {
 public:
  // Whether the service can run; the codes are those the game has always logged.
  enum class DependencyStatus { Available = 0, UnavailableOther = 7 };
  static const char* StatusName(DependencyStatus status);

  // An operation that ends later, on the main thread. Continuations run once it has ended,
  // however it ended; one added after the end runs at once.
  class Task {
   public:
    bool isCompleted() const { return completed_; }
    bool succeeded() const { return succeeded_; }
    const std::string& error() const { return error_; }
    void ContinueWith(std::function<void()> continuation);
    void Complete(bool succeeded, std::string error = {});

   private:
    bool completed_ = false;
    bool succeeded_ = false;
    std::string error_;
    std::vector<std::function<void()>> continuations_;
  };

  // The seconds a fetch may take before it counts as failed.
  static constexpr float httpTimeout = 5.0f;
  // The saved-state key (text) that keeps the active document between runs.
  static constexpr std::string_view activeValuesKey = "RemoteConfig.activeValues";

  virtual ~RemoteConfig() = default;

  // The process's service.
  static RemoteConfig& DefaultInstance();

  // Our service needs nothing beyond the HTTP client, so it is always available; a stand-in
  // may say otherwise.
  virtual DependencyStatus CheckDependencies() const { return DependencyStatus::Available; }
  // Ends at once: there is nothing to fix.
  virtual std::shared_ptr<Task> FixDependenciesAsync();

  // Registers the values read while the active document holds none for a key; also takes up
  // the document kept in the saved state by an earlier run (when the service is on).
  void SetDefaults(std::vector<std::pair<std::string, std::string>> defaults);
  // GETs the document from the installation's address with httpTimeout. The task fails on a
  // network fault, an HTTP error status or a body that is no JSON object (one log line each);
  // with no address it ends at once, unsuccessful, without a request. A member whose value is
  // no text is left out with one log line.
  std::shared_ptr<Task> FetchAsync(engine::Engine& engine);
  // Makes the last fetched document active and keeps it in the saved state; false (nothing
  // changes) when no document was fetched since the last activation.
  bool ActivateFetched();
  // The active value of a key, else its registered default, else nothing.
  std::optional<std::string> GetValue(const std::string& key) const;

  // Forgets defaults, fetched and active values, and ignores replies still on their way.
  void Reset();

  // Reads a document: one JSON object whose members are texts. False with the fault when the
  // text is no JSON object; members of another type are left out and named in `skipped`.
  static bool ParseDocument(std::string_view text, std::map<std::string, std::string>& values,
                            std::vector<std::string>& skipped, std::string& fault);
  // The document text of a set of values (what the saved state keeps).
  static std::string WriteDocument(const std::map<std::string, std::string>& values);

 private:
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::optional<std::map<std::string, std::string>> fetched_;
  unsigned generation_ = 0;  // a reply for an older generation (before Reset) is ignored
};
