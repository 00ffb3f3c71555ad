// The collectible on a necessary cell: it floats and spins, and pays one gold when taken.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class NecessaryObject : public engine::Component {
 public:
  engine::Template particle;                    // designer-set burst played when taken
  engine::Ref<engine::GameObject> innerObject;  // the visible collectible
  bool taken = false;                           // pays once, however often it is touched
  // Adds gold to the player's, set by the template's wiring; unset, taking pays nothing.
  std::function<void(int gold)> payGold;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void playAnimation();
  void Take();
};
