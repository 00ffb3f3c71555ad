// The board's end cell and its hidden stair, raised step by step in front of the walker.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "scene/BoardBlock.h"

class EndObject : public BoardBlock {
 public:
  engine::Template stepPrefap;                     // designer-set stair step
  engine::Ref<engine::Transform> finishPoint;      // the far end of the stair
  engine::Ref<engine::GameObject> innerPointHole;  // designer-set decoration
  bool toRight = false;                            // the stair runs along +X, else +Z
  std::vector<engine::Ref<engine::GameObject>> steps;  // nearest first

  void Awake() override;
  void Start() override;
  const std::vector<engine::Ref<engine::GameObject>>& CreateSteps();
  void stepsMoveUpAndDown();

 private:
  // A risen step draws its line and glows; a while later it drops away and is destroyed.
  void StepArrived(const engine::Ref<engine::GameObject>& step, bool isFirst);
};
