// The message that a passed level opened the next world: go there now, or carry on here with
// the level popup.
#pragma once

class NewWorldPopup {
 public:
  NewWorldPopup() = delete;

  // Opens the message for `passedLevel` of the current world and the world at
  // `nextOrderIndex`; false when there is no popup manager to make it.
  static bool Open(int passedLevel, int nextOrderIndex);
  // "GO TO WORLD": the passed level is saved first, since the character may not have set off
  // yet to save it, then the unlocked world's scene opens through the curtain.
  static void GoToUnlockedWorld(int passedLevel, int nextOrderIndex);
};
