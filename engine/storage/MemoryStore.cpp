// In-memory key-value store: an ordered map from key to an integer or a text.
#include "engine/storage/MemoryStore.h"

namespace engine {

// Keeps each key's value in an ordered map as a variant of integer or text. The getters return a
// value only when the variant holds the requested type, so a wrong type reads like an absent key.
std::optional<std::int32_t> MemoryStore::GetInt(std::string_view key) const {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return std::nullopt;
}

std::optional<std::string> MemoryStore::GetString(std::string_view key) const {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::nullopt;
}

bool MemoryStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void MemoryStore::SetInt(std::string_view key, std::int32_t value) {
  auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), value);
  } else {
    // Assigning to the variant also switches its type, so an integer replaces a text held under
    // the key.
    it->second = value;
  }
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
  auto it = values.find(key);
  if (it == values.end()) {
    // A key string is built just for a new entry; lookups compare the view directly.
    values.emplace(std::string(key), std::string(value));
  } else {
    it->second = std::string(value);
  }
}

std::vector<std::string> MemoryStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values.size());
  // The map iterates in key order, so the result needs no sorting.
  for (const auto& [key, value] : values) keys.push_back(key);
  return keys;
}

}  // namespace engine
