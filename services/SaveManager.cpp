// SaveManager's reads and writes over the installed PlayerPrefs store.
#include "services/SaveManager.h"

#include <cstddef>

#include "engine/storage/PlayerPrefs.h"
#include "services/Config.h"
#include "services/SaveKeys.h"

using engine::PlayerPrefs;

// Maps each piece of progress to one PlayerPrefs entry, with the key taken from SaveKeys and often
// built from a world, slot or item number. Setters store what they are given without a range
// check. Flags are stored as 1 or 0 and only 1 reads as true. Getters supply a default for an
// absent key, and two of them, for the level and the sound, may also write to the store while
// reading.
void SaveManager::SetLevel(int worldIndex, int level) {
  PlayerPrefs::SetInt(SaveKeys::CurrentLevel(worldIndex), level);
}

int SaveManager::GetLevel(int worldIndex) {
  const std::string key = SaveKeys::CurrentLevel(worldIndex);
  int level = PlayerPrefs::GetInt(key, 1);
  // An absent key gives the default 1 and returns here without a write; a stored 0 or -3 falls
  // through and is overwritten.
  if (level > 0) return level;
  PlayerPrefs::SetInt(key, 1);
  return 1;
}

void SaveManager::SetWorldCompleted(int worldIndex, bool completed) {
  PlayerPrefs::SetInt(SaveKeys::WorldCompleted(worldIndex), completed ? 1 : 0);
}

bool SaveManager::GetWorldCompleted(int worldIndex) {
  return PlayerPrefs::GetInt(SaveKeys::WorldCompleted(worldIndex), 0) == 1;
}

void SaveManager::SetWorldCompletedLevels(int worldIndex, int levels) {
  PlayerPrefs::SetInt(SaveKeys::WorldCompletedLevels(worldIndex), levels);
}

int SaveManager::GetWorldCompletedLevels(int worldIndex) {
  return PlayerPrefs::GetInt(SaveKeys::WorldCompletedLevels(worldIndex), 0);
}

void SaveManager::SetPlayerClothes(int customizerType, int itemID) {
  PlayerPrefs::SetInt(SaveKeys::PlayerClothes(customizerType), itemID);
}

int SaveManager::GetPlayerClothes(int customizerType) {
  return PlayerPrefs::GetInt(SaveKeys::PlayerClothes(customizerType), -1);
}

void SaveManager::SetSoundStatus(bool status) {
  PlayerPrefs::SetInt(SaveKeys::soundStatus, status ? 1 : 0);
}

bool SaveManager::GetSoundStatus() {
  // A text under the key is as good as nothing: sound starts on and the key becomes a number.
  auto stored = PlayerPrefs::Store().GetInt(SaveKeys::soundStatus);
  // The store is asked directly because a missing value must be told from a stored 0, which keeps
  // sound off.
  if (!stored) {
    PlayerPrefs::SetInt(SaveKeys::soundStatus, 1);
    return true;
  }
  return *stored == 1;
}

void SaveManager::SetGoldCount(int count) { PlayerPrefs::SetInt(SaveKeys::goldCount, count); }

int SaveManager::GetGoldCount() { return PlayerPrefs::GetInt(SaveKeys::goldCount, 0); }

void SaveManager::SetCustomizerItemPrice(int customizerType, int itemID, int price) {
  PlayerPrefs::SetInt(SaveKeys::CustomizerItemPrice(customizerType, itemID), price);
}

int SaveManager::GetCustomizerItemPrice(int customizerType, int itemID) {
  // The default cannot be 0, since that would make an item never shown count as owned.
  return PlayerPrefs::GetInt(SaveKeys::CustomizerItemPrice(customizerType, itemID), -1);
}

int SaveManager::GetUnlockWorldValue() {
  return PlayerPrefs::GetInt(SaveKeys::UnlockWorldValue(Config::WorldOrderIndex()), 0);
}

void SaveManager::SetUnlockWorldValue(int orderIndex, int value) {
  PlayerPrefs::SetInt(SaveKeys::UnlockWorldValue(orderIndex), value);
}

std::string SaveManager::GetUnlockWorldType() {
  // Uses the same index as GetUnlockWorldValue, so type and value describe one world as long as
  // the order index stays put between the two calls.
  return PlayerPrefs::GetString(SaveKeys::UnlockWorldType(Config::WorldOrderIndex()), "");
}

void SaveManager::SetUnlockWorldType(int orderIndex, std::string_view value) {
  PlayerPrefs::SetString(SaveKeys::UnlockWorldType(orderIndex), value);
}

void SaveManager::CopyUnlockWorlds() {
  for (std::size_t i = 0; i < Config::unlockWorldValues.size(); ++i) {
    SetUnlockWorldValue(static_cast<int>(i), Config::unlockWorldValues[i]);
  }
  for (std::size_t i = 0; i < Config::unlockWorldType.size(); ++i) {
    SetUnlockWorldType(static_cast<int>(i), Config::unlockWorldType[i]);
  }
}

int SaveManager::GetLastWorldIndex() { return PlayerPrefs::GetInt(SaveKeys::lastWorldIndex, 1); }

void SaveManager::SetLastWorldIndex(int worldIndex) {
  PlayerPrefs::SetInt(SaveKeys::lastWorldIndex, worldIndex);
}

bool SaveManager::GetIsShowTutorialUsed() {
  return PlayerPrefs::GetInt(SaveKeys::isShowTutorialUsed, 0) == 1;
}

void SaveManager::SetIsShowTutorialUsed() { PlayerPrefs::SetInt(SaveKeys::isShowTutorialUsed, 1); }
