// Rain over whatever the camera looks at: layers of falling streaks that fall at their own
// speeds through a column above the ground and start again at its top, and the whole column
// kept over the point the main camera looks at. Nothing runs while the rain is hidden.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class RainFall : public engine::Component {
 public:
  struct Layer {
    // designer-set: a layer holds two copies of its streaks, the second `height` above the
    // first, so that one of them always fills the column while the other wraps round.
    engine::Ref<engine::Transform> streaks;
    float speed = 16.0f;  // world units per s, down
    float phase = 0.0f;   // world units the layer starts fallen
  };

  // designer-set
  std::vector<Layer> layers;
  float height = 16.0f;   // world units of the column the streaks fall through
  float groundY = -1.0f;  // where the column stands: the ground the boards stand on

  // The point the column stands on: where the main camera's view centre meets the ground
  // (the origin without a camera).
  glm::vec3 Focus() const;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  std::vector<float> fallen_;  // world units each layer has fallen, within one height
  void Fall(float seconds);
};
