// The player's gold: counted into the saved state as it is earned.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GoldManager : public engine::Component {
 public:
  static engine::Ref<GoldManager> instance;
  void Awake() override;
  // Works without an instance too: gold is saved state, the manager only shows it.
  static void IncreaseGoldCount(int amount);
  static int GoldCount();
};
