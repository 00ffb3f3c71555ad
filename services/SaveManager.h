// The game's own progress in the saved state: current level per world and whether its last
// level was passed, clothes and their prices, sound, gold, world unlocks, last world and the
// hint tutorial. Every read goes to the
// store and every write straight to it; nothing is kept here.
#pragma once

#include <string>
#include <string_view>

class SaveManager {
 public:
  SaveManager() = delete;

  static void SetLevel(int worldIndex, int level);
  // 1 when absent; a stored value below 1 is repaired to 1 (in the store too).
  static int GetLevel(int worldIndex);
  // Whether the world's last level has been passed: the saved level stays at the last level
  // then, so only this tells a world played to its end from one whose last level waits.
  static void SetWorldCompleted(int worldIndex, bool completed);
  static bool GetWorldCompleted(int worldIndex);  // true exactly when 1 is stored
  // How many levels the world had when it was completed, so a world that grows later can be
  // told from one played to its end; 0 when absent (a mark saved before it was kept).
  static void SetWorldCompletedLevels(int worldIndex, int levels);
  static int GetWorldCompletedLevels(int worldIndex);

  static void SetPlayerClothes(int customizerType, int itemID);
  // -1 when nothing was ever chosen for the slot (its default item is worn).
  static int GetPlayerClothes(int customizerType);

  static void SetSoundStatus(bool status);
  // On, and stored as on, when nothing (or no integer) is stored yet.
  static bool GetSoundStatus();

  static void SetGoldCount(int count);
  static int GetGoldCount();  // 0 when absent

  static void SetCustomizerItemPrice(int customizerType, int itemID, int price);
  // -1 never shown, 0 owned, otherwise the price still to pay.
  static int GetCustomizerItemPrice(int customizerType, int itemID);

  // The getters read the slot of the current world order index (Config::WorldOrderIndex);
  // the setters name the index, since configuration writes every world's slot.
  static int GetUnlockWorldValue();  // 0 when absent
  static void SetUnlockWorldValue(int orderIndex, int value);
  static std::string GetUnlockWorldType();  // "" when absent
  static void SetUnlockWorldType(int orderIndex, std::string_view value);
  // Writes the slots of Config's unlock lists in force, one per entry: slots beyond a short
  // list keep what they hold. Whoever applies remote values calls it right after, refused values
  // or not: the home panel opens worlds from these copies.
  static void CopyUnlockWorlds();

  static int GetLastWorldIndex();  // 1 when absent
  static void SetLastWorldIndex(int worldIndex);

  static bool GetIsShowTutorialUsed();  // true exactly when 1 is stored
  static void SetIsShowTutorialUsed();
};
