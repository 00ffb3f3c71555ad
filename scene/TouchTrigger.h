// The receiver on a piece that the growing touch sphere finds: it starts the piece's drag.
#pragma once

#include "engine/core/Component.h"

class TouchTrigger : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
