// The saved-state store on the device: one SQLite file, by default in the user's data
// directory ($XDG_DATA_HOME/trailmaze, else ~/.local/share/trailmaze).
//
// Implements: integers and texts under text keys, each write its own transaction committed
// with synchronous = EXTRA (neither a crash nor a power cut loses a write that returned), keys
// and texts bound as parameters. A file that cannot be
// opened or is not our database is moved aside (renamed "<name>.corrupt-<UTC time>") with one
// log line and a fresh file is started. A file that cannot be reached (locked by another
// program for more than a second, no access, no room) is left as it is; then, as when no file
// can be used at all, the store keeps this run's values in memory, with a log line, so play
// goes on. A store file that is read-only is read into memory and left alone; a file that
// stops taking writes later (made read-only, its directory removed, the
// disk full) is given up the same way, its values read into memory first.
// Does not implement: two processes writing one file at the same moment (a write that finds
// the file locked for more than a second is logged and lost).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class SqliteStore final : public KeyValueStore {
 public:
  // The file at DefaultPath(); the store is in memory when there is none.
  SqliteStore();
  // The file at `file`; its directory is created when missing.
  explicit SqliteStore(std::filesystem::path file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // "<data directory>/trailmaze/prefs.sqlite", where the data directory is $XDG_DATA_HOME when
  // that is an absolute path, else $HOME/.local/share; nothing when neither can be found.
  static std::optional<std::filesystem::path> DefaultPath();

  std::optional<std::int32_t> GetInt(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;
  std::vector<std::string> Keys() const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;

  // False once the store has fallen back to memory (nothing written survives this run).
  bool IsPersistent() const;
  // The open file's PRAGMA synchronous (3 is EXTRA, what the store runs with); -1 in memory.
  int synchronousMode() const;
  // The file the store uses or tried to use (empty when there was no location at all).
  const std::filesystem::path& path() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace engine
