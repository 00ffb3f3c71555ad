// The locked world's popup: what the player still has to do to open the world.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class lockedPopup : public engine::Component {
 public:
  engine::Ref<engine::Text> unlockText;  // rich text
  std::string unlockTextStringWithLevel =
      "COMPLETE <color=#D9CA1C>LEVEL {0}</color> TO UNLOCK NEW WORLD";
  std::string unlockTextStringWithGold =
      "COLLECT <color=#D9CA1C>{0}</color> <sprite=\"gem\" index=0> TO UNLOCK NEW WORLD";

  // Both fill in the current world's stored unlock value.
  void SetTextForGold();
  void SetTextForLevel();

 private:
  void SetText(const std::string& format);
};
