// The drag tutorial of the first levels: the first piece's hint ghost on the board, and a hand
// looping from the first waiting slot to the piece's anchor cell until the player drags.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

class TutorialManager : public engine::Component {
 public:
  static engine::Ref<TutorialManager> instance;

  engine::Template handPrefap;  // designer-set: the 3D hand, its fingertip at the origin
  engine::Ref<engine::GameObject> handObject;  // the live hand, or none
  bool isTutorialShowed = false;               // a drag tutorial was started for the current level

  static constexpr float kLift = 0.25f;        // above the slot and the cell
  static constexpr float kMoveSeconds = 1.5f;  // one pass from the slot to the cell
  static constexpr float kMoveDelay = 0.5f;

  void Awake() override;
  // A hand waiting to show goes with the routines of a deactivated manager.
  void OnDisable() override { handPending_ = false; }
  // Once a level: after `delay` (the pieces' move-up delay) and a second more.
  void ShowTutorial(float delay);
  // The first drag or drop: a live hand goes; one still waiting to show comes all the same.
  void StopTutorial();
  // The level's hand (and its first hint) is still to come.
  bool handPending() const { return handPending_; }

 private:
  engine::Routine waitShowTutorial(float delay);
  void CreateHand();
  engine::Coroutine waiting_;
  bool handPending_ = false;
};
