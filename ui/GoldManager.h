// The player's gold: one stored counter, shown in decimal by the scene's counter text. Every
// change goes straight into the saved state, with or without a counter in the scene.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class GoldManager : public engine::Component {
 public:
  static engine::Ref<GoldManager> instance;

  engine::Ref<engine::Text> goldText;  // not owned: designer-set counter text

  // Registers, reads the stored count and shows it.
  void Awake() override;
  void Start() override;
  // Adds `addCount` (negative to spend), stores the new count and shows it on the scene's
  // counter. Works without an instance too: gold is saved state, the manager only shows it.
  static void IncreaseGoldCount(int addCount);
  // The player's gold, as stored.
  static int GoldCount();
  void WriteGoldText(int goldCount);
  void SaveGoldCount();
  // The counter flashes red twice: a price the player cannot pay was tapped.
  void FlashShortOfGold();

 private:
  static constexpr glm::vec4 kShortOfGoldColor{1.0f, 0.36f, 0.3f, 1.0f};
  glm::vec4 flashRest_{1.0f};  // the counter's own colour, taken at the first flash
  bool flashRestKnown_ = false;
  int goldCount_ = 0;  // the count the counter shows; the store's after every change
};
