// The gold counter: every change goes straight into the saved state and onto the counter.
#include "ui/GoldManager.h"

#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Singleton.h"
#include "services/SaveManager.h"

engine::Ref<GoldManager> GoldManager::instance;

void GoldManager::Awake() {
  engine::ClaimInstance(instance, this);
  goldCount_ = SaveManager::GetGoldCount();
  WriteGoldText(goldCount_);
}

// The builder wires the text after the component woke.
void GoldManager::Start() {
  goldCount_ = SaveManager::GetGoldCount();
  WriteGoldText(goldCount_);
}

void GoldManager::IncreaseGoldCount(int addCount) {
  // A count at the edge of the integer range stays there instead of wrapping round.
  const std::int64_t sum = std::int64_t(SaveManager::GetGoldCount()) + addCount;
  const std::int64_t low = std::numeric_limits<int>::min();
  const std::int64_t high = std::numeric_limits<int>::max();
  const int count = static_cast<int>(std::clamp(sum, low, high));
  SaveManager::SetGoldCount(count);
  if (GoldManager* counter = instance.get()) {
    counter->goldCount_ = count;
    counter->WriteGoldText(count);
  }
}

int GoldManager::GoldCount() { return SaveManager::GetGoldCount(); }

void GoldManager::WriteGoldText(int goldCount) {
  if (goldText) goldText->SetText(std::to_string(goldCount));
}

void GoldManager::SaveGoldCount() { SaveManager::SetGoldCount(goldCount_); }

void GoldManager::FlashShortOfGold() {
  if (!goldText) return;
  engine::Tween::KillAll(*goldText);
  if (!flashRestKnown_) {
    flashRest_ = goldText->color();
    flashRestKnown_ = true;
  }
  goldText->SetColor(flashRest_);
  engine::TweenColor(*goldText, kShortOfGoldColor, 0.12f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(4, engine::LoopType::Yoyo)
      .SetUpdate(true);
}
