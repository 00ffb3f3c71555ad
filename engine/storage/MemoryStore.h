// A key-value store that lives only as long as the process: for tests, and the fallback when
// no file can hold the saved state.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <variant>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
 public:
  std::optional<std::int32_t> GetInt(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;
  std::vector<std::string> Keys() const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;

  // How many keys hold a value (tests check that reads wrote nothing).
  std::size_t Count() const { return values.size(); }

 private:
  std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> values;
};

}  // namespace engine
