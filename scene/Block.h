// One cell of a piece: its code, its anchor role, its collider and its active or unable colour.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

class BlockGroup;

class Block : public engine::Component {
 public:
  std::int32_t blockType = 0;               // the cell's BlockTypes code
  engine::Ref<BlockGroup> blockGroup;       // the owning piece, found among the parents
  bool isBase = false;                      // cell (0, 0): the anchor of a drop
  engine::Ref<engine::GameObject> topObject;  // designer-set coloured top; none on a hole
  engine::Ref<engine::BoxCollider> boxcollider;  // the block's own collider
  bool isUnable = false;                    // shown in the unable colour

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void changeColliderSizeOnboard();
  void changeColliderSizeOnAir();
  void changeToUnableColor();
  void changeToActiveColor();
};
