// The locked world's popup text, from the world's stored unlock value.
#include "ui/lockedPopup.h"

#include "engine/core/Log.h"
#include "services/SaveManager.h"

void lockedPopup::SetTextForGold() { SetText(unlockTextStringWithGold); }

void lockedPopup::SetTextForLevel() { SetText(unlockTextStringWithLevel); }

void lockedPopup::SetText(const std::string& format) {
  if (!unlockText) {
    engine::Log::Warning("lockedPopup: no text to show what unlocks the world");
    return;
  }
  const std::string value = std::to_string(SaveManager::GetUnlockWorldValue());
  std::string text = format;
  // Every {0}: a designer's wording may name the value twice.
  for (std::size_t at = text.find("{0}"); at != std::string::npos;
       at = text.find("{0}", at + value.size())) {
    text.replace(at, 3, value);
  }
  unlockText->SetText(text);
}
