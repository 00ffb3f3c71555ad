// One stair step: lit as it first appears.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class EndStep : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bottomObject;
  engine::Ref<engine::GameObject> topObject;

  void Start() override;
};
