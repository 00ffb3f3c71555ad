// The world-unlock rule over the configuration's unlock lists and their stored copies.
#include "levels/WorldUnlock.h"

#include <cstddef>

#include "engine/storage/PlayerPrefs.h"
#include "services/Config.h"
#include "services/SaveKeys.h"
#include "services/SaveManager.h"

namespace {

// World `i` of the order with its stored unlock kind and value, and the saved level of the
// world before it.
WorldUnlock::State StateOf(int i, std::string_view type, int value, int previousLevel) {
  if (i == 0 || i == Config::testWorldOrderIndex) return WorldUnlock::State::Open;
  if (i == 1) {
    return WorldUnlock::IsReached(type, value, previousLevel) ? WorldUnlock::State::Open
                                                              : WorldUnlock::State::Locked;
  }
  const int last = static_cast<int>(Config::worldsOrder.size()) - 1;
  return i == last ? WorldUnlock::State::ComingSoon : WorldUnlock::State::Locked;
}

}  // namespace

WorldUnlock::State WorldUnlock::CurrentState() {
  // The stored copies the save manager reads are the current world's.
  return StateOf(Config::WorldOrderIndex(), SaveManager::GetUnlockWorldType(),
                 SaveManager::GetUnlockWorldValue(),
                 SaveManager::GetLevel(Config::previousOrderIndex()));
}

WorldUnlock::State WorldUnlock::StateAt(int orderIndex) {
  const int count = static_cast<int>(Config::worldsOrder.size());
  const int previous = count > 0 ? (orderIndex + count - 1) % count : 0;
  return StateOf(orderIndex,
                 engine::PlayerPrefs::GetString(SaveKeys::UnlockWorldType(orderIndex), ""),
                 engine::PlayerPrefs::GetInt(SaveKeys::UnlockWorldValue(orderIndex), 0),
                 SaveManager::GetLevel(previous));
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
