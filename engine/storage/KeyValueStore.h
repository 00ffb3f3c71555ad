// The persistent key-value store the game keeps its progress in: 32-bit integers and texts
// under text keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One value per key, and the value remembers whether it is an integer or a text: writing an
// integer under a key that held a text replaces the text, and reading a key as the other type
// yields nothing (so callers fall back to their default, as for an absent key). HasKey is true
// for a value of either type. Keys and texts are kept byte for byte (empty, quotes, any bytes).
// No operation throws; a store that cannot reach its medium logs and carries on.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual std::optional<std::int32_t> GetInt(std::string_view key) const = 0;
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // Every key that holds a value, in byte order (for state dumps and tools, not for play).
  virtual std::vector<std::string> Keys() const = 0;

  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
};

}  // namespace engine
