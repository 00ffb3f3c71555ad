// The drag tutorial's hand. Until it is built, the pieces' calls only keep their places.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TutorialManager : public engine::Component {
 public:
  static engine::Ref<TutorialManager> instance;
  bool isTutorialShowed = false;
  void Awake() override;
  void ShowTutorial(float delay);
  void StopTutorial();
};
