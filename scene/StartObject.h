// The board's start cell: where the character enters, with the entry line toward the last stair.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "scene/BoardBlock.h"

class StartObject : public BoardBlock {
 public:
  engine::Ref<engine::Transform> beginPoint;     // where the character waits before entering
  engine::Ref<engine::GameObject> innerPointHole;  // designer-set decoration

  void Awake() override;
  void DrawLineByLastEndObject(bool toRight);
};
