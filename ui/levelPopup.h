// The level-complete popup: the animated frame with "LEVEL n", Next (waiting for the next board
// and starting the flight), the rewarded Next and the rating.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class levelPopup : public engine::Component {
 public:
  static engine::Ref<levelPopup> instance;

  engine::Ref<engine::GameObject> BackgroundPanel;  // full-screen dimmer; the popup's root
  engine::Ref<engine::GameObject> line;             // the animated frame
  engine::Ref<engine::GameObject> levelNumber1, levelNumber2;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::GameObject> nextButtonsHolder;
  engine::Ref<engine::GameObject> nextButton;          // with a Button and a CanvasGroup
  engine::Ref<engine::GameObject> nextRewardedButton;  // with a Button and a CanvasGroup
  engine::Ref<engine::Text> waitingInfoText;
  engine::Ref<engine::RectTransform> lineRect;
  engine::Ref<engine::RectTransform> levelNumber1Rect, levelNumber2Rect;
  engine::Ref<engine::Image> backGroundImage;
  int levelID = 0;
  glm::vec2 lineSize{0.0f};

  void Awake() override;
  void OpenPopup(int levelId, float delay);
  void ClosePopup(float delay);
  void NextButton();
  void NextRewardedButton();
  bool isOpen() const;  // the dimmer is shown

 private:
  void FadeInButton(engine::GameObject& button);
  void FadeOutButton(engine::GameObject& button);
  engine::Routine Next();
  bool nextRunning_ = false;  // Next pressed again while its routine waits does nothing more
};
