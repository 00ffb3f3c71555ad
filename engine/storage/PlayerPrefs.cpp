// The installed saved-state store and the default-taking reads the game uses.
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"

namespace engine {
namespace {

// Keeps one process-wide owning pointer to a store in a function-local static and sends every read
// and write through it. Store() fills an empty pointer with a MemoryStore, so the accessors can
// dereference the result without a null check.
std::unique_ptr<KeyValueStore>& Installed() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

}  // namespace

std::unique_ptr<KeyValueStore> PlayerPrefs::SetStore(std::unique_ptr<KeyValueStore> store) {
  if (!store) store = std::make_unique<MemoryStore>();
  // After the swap the parameter owns the previous store, so returning it passes ownership to the
  // caller; it is null when nothing was installed and Store() had not run yet.
  std::swap(Installed(), store);
  return store;
}

KeyValueStore& PlayerPrefs::Store() {
  auto& store = Installed();
  if (!store) {
    Log::Warning("PlayerPrefs: no store installed; saved state is kept in memory only");
    store = std::make_unique<MemoryStore>();
  }
  return *store;
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Store().GetInt(key).value_or(defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  if (auto v = Store().GetString(key)) return std::move(*v);
  return std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}

}  // namespace engine
