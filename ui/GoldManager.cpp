// The gold counter: every change goes straight into the saved state.
#include "ui/GoldManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Singleton.h"
#include "services/SaveManager.h"

engine::Ref<GoldManager> GoldManager::instance;

void GoldManager::Awake() { engine::ClaimInstance(instance, this); }

void GoldManager::IncreaseGoldCount(int amount) {
  // A count at the edge of the integer range stays there instead of wrapping round.
  const std::int64_t sum = std::int64_t(SaveManager::GetGoldCount()) + amount;
  const std::int64_t low = std::numeric_limits<int>::min();
  const std::int64_t high = std::numeric_limits<int>::max();
  SaveManager::SetGoldCount(static_cast<int>(std::clamp(sum, low, high)));
}

int GoldManager::GoldCount() { return SaveManager::GetGoldCount(); }
