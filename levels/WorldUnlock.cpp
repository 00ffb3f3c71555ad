// The world-unlock rule over the configuration's unlock lists and their stored copies.
#include "levels/WorldUnlock.h"

#include <cstddef>

#include "services/Config.h"
#include "services/SaveManager.h"

WorldUnlock::State WorldUnlock::CurrentState() {
  const int i = Config::WorldOrderIndex();
  if (i == 0 || i == Config::testWorldOrderIndex) return State::Open;
  if (i == 1) {
    // The stored copies are the current world's: its unlock kind and value.
    const bool reached = IsReached(SaveManager::GetUnlockWorldType(),
                                   SaveManager::GetUnlockWorldValue(),
                                   SaveManager::GetLevel(Config::previousOrderIndex()));
    return reached ? State::Open : State::Locked;
  }
  const int last = static_cast<int>(Config::worldsOrder.size()) - 1;
  return i == last ? State::ComingSoon : State::Locked;
}

bool WorldUnlock::ShowsNewWorldPopup(int levelID) {
  const int next = Config::nextOrderIndex();
  // Unlock lists shorter than the world order hold no entry for the next world: no popup.
  if (next < 0 || std::size_t(next) >= Config::unlockWorldType.size() ||
      std::size_t(next) >= Config::unlockWorldValues.size()) {
    return false;
  }
  return OpensByLevel(Config::unlockWorldType[std::size_t(next)]) &&
         Config::unlockWorldValues[std::size_t(next)] == levelID && Config::NextWorldPopup();
}
