// The walking character: the route cell by cell, the stair, and the step onto the next board.
#pragma once

#include <deque>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "puzzle/Cell.h"

class PlayerManager : public engine::Component {
 public:
  static engine::Ref<PlayerManager> instance;

  engine::Ref<engine::GameObject> customizer;  // designer-set clothes holder
  engine::Ref<engine::Animator> animator;      // designer-set controller of the model
  Cell currentPos;
  bool playerIsMoving = false;
  bool onStartPoint = false;

  void Awake() override;
  // The run loop never outlives the sound setting: switched off mid-run, it stops.
  void LateUpdate() override;

  void MovePlayer(std::deque<glm::vec3> path);
  void moveStep(std::deque<glm::vec3> path, float delay = 0.0f);
  void moveEndPath();
  void MovePlayerToNextBoard();
  void ResetPlayer();
  void PlayAnimRun(bool isRun);
  void PlayTurnBackAnim();
  void PlayAnimTurnRight();
  void PlayAnimTurnLeft();
  void PlayAnimTakeNecessary();

 private:
  // The board's end and start objects when the walk set off: while they are still the board
  // manager's, no board was built beyond, and the walk ends on this board's own stair.
  engine::Ref<engine::GameObject> walkEndObject_;
  engine::Ref<engine::GameObject> walkStartObject_;
  bool walkFromRoute_ = false;  // the walk began on a route, not from the home screen
};
