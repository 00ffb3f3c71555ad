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
  // The rating buttons' group (a CanvasGroup): shown and hidden with the Next buttons, so a
  // rating cannot move on before the popup has opened. Optional.
  engine::Ref<engine::GameObject> ratePanel;

  void Awake() override;
  void OpenPopup(int levelId, float delay);
  void ClosePopup(float delay);
  void NextButton();
  void NextRewardedButton();
  bool isOpen() const;  // the dimmer is shown
  // Next (plain, rewarded or by rating) has been taken for this opening: later presses do
  // nothing until the popup opens again.
  bool nextTaken() const { return nextRunning_; }

 private:
  void FadeInButton(engine::GameObject& button);
  void FadeOutButton(engine::GameObject& button);
  void FadeInButtons();
  void FadeOutButtons();
  void StopFrameTweens();
  void StartNext();
  engine::Routine Next();
  bool nextRunning_ = false;  // Next pressed again while its routine waits does nothing more
};
