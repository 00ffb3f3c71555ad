// The game's one access point to the saved-state store: the app installs the store at start-up
// (a SqliteStore), tests install a MemoryStore.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  // Installs `store` and hands back the one it replaces (tests put it back when done). A null
  // store installs a fresh MemoryStore.
  static std::unique_ptr<KeyValueStore> SetStore(std::unique_ptr<KeyValueStore> store);
  // The installed store; before SetStore, a MemoryStore (logged once), so that nothing written
  // by mistake ever reaches the player's real saved state.
  static KeyValueStore& Store();

  // The stored integer, or `defaultValue` when the key is absent or holds a text.
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  // The stored text, or `defaultValue` when the key is absent or holds an integer.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetString(std::string_view key, std::string_view value);
};

}  // namespace engine
