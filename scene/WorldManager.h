// Ground and scenery around each board. Until the world ground is built these only keep the
// board's calls in place.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class WorldManager : public engine::Component {
 public:
  static engine::Ref<WorldManager> instance;

  void Awake() override;
  void CreateGround(glm::vec3 position, bool isNewLevel);
  void DestroyPreviousEnvironment();
};
