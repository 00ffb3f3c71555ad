// The saved-state store in the browser: the page's localStorage, under keys that begin with
// "trailmaze:" (web build only).
//
// Implements: integers and texts under text keys, every write handed to localStorage at once
// (it survives a reload or a closed tab as soon as the call returns), keys and texts byte for
// byte. Values are kept as "i<decimal>" or "s<text>", each byte one character. An entry that is
// not ours or cannot be read is left alone with a log line. Storage that the browser refuses
// (blocked by the player's settings, private modes) or that is full when a write comes keeps
// this run's values in memory, with one log line, so play goes on; what was saved before stays
// saved.
// Does not implement: two tabs playing at once (each keeps its own values; the last write of a
// key wins).
#pragma once

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"

namespace engine {

class LocalStorageStore final : public KeyValueStore {
 public:
  // Reads every saved entry; in memory from the start when localStorage cannot be reached.
  LocalStorageStore();

  std::optional<std::int32_t> GetInt(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;
  std::vector<std::string> Keys() const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;

  // False once the store has fallen back to memory (later writes do not survive this run).
  bool IsPersistent() const { return persistent_; }

 private:
  void Write(std::string_view key, const std::string& encoded);

  MemoryStore values_;  // every value, read once at start and kept current
  bool persistent_ = false;
};

}  // namespace engine
