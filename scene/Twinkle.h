// A glint that comes and goes: its object grows from nothing to full size and back, again and
// again, `period` seconds a cycle, starting `phase` (0 to 1) of the way through.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class Twinkle : public engine::Component {
 public:
  float period = 1.6f;  // s
  float phase = 0.0f;
  float shown = 0.25f;  // the share of the cycle the glint is seen

  void Start() override;
  void Update() override;

 private:
  glm::vec3 size_{1.0f};  // its full size: the local scale it was built with
};
