// When a world opens: the one rule that the home panel reads to show a world open, locked or
// coming soon, and that the level-passed sequence reads to announce a world just opened.
#pragma once

#include <string_view>

class WorldUnlock {
 public:
  WorldUnlock() = delete;

  enum class State { Open, Locked, ComingSoon };

  // A world unlocked by level ("l") opens once the player's level in the world before it
  // reaches its unlock value; worlds unlocked by gold ("g") have no way to open yet.
  static bool OpensByLevel(std::string_view unlockType) { return unlockType == "l"; }
  static bool IsReached(std::string_view unlockType, int unlockValue, int level) {
    return OpensByLevel(unlockType) && level >= unlockValue;
  }

  // The current world (Config's world order index): the first world and the test world are
  // always open, the second opens by the stored unlock copies, the last of the order is
  // coming soon and the rest are locked.
  static State CurrentState();
  // The same for any world of the order, from the stored unlock copies at its own index.
  static State StateAt(int orderIndex);

  // Passing `levelID` in the current world is the moment the next world of the order opens by
  // level, and the game is set to say so with the new-world popup.
  static bool ShowsNewWorldPopup(int levelID);
};
