// The in-game buttons (home, restart, hint): their fades with the level, the idle player's hint
// reminder, and the once-per-install walk through the hint button.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"

class ButtonsPanel : public engine::Component {
 public:
  static engine::Ref<ButtonsPanel> instance;

  // not owned: designer objects under the panel, wired by its builder. The panel's own object
  // carries the alpha group of every fade.
  engine::Ref<engine::GameObject> homeButton;          // with an image
  engine::Ref<engine::GameObject> restartButton;       // with an image
  engine::Ref<engine::GameObject> hintButton;          // with an image; its first child is the icon
  engine::Ref<engine::GameObject> buttonBlock;         // catches taps while the panel is hidden
  engine::Ref<engine::GameObject> TutorialBackground;  // darkens the screen round the hint
  engine::Ref<engine::GameObject> TutorialHand;        // points at the hint button
  glm::vec4 hintButtonTutorialColor{1.0f, 1.0f, 1.0f, 128.0f / 255.0f};
  bool tutorialHintClicked = false;  // the hint button was tapped during the hint tutorial
  engine::Ref<engine::GameObject> buttonGroup1;  // "r": restart, home and the block
  engine::Ref<engine::GameObject> buttonGroup2;  // "r": the hint button and the hand
  bool isBusy = false;          // hidden or hiding: home, restart and paid hints are refused
  bool isTutorialHint = false;  // the hint tutorial is on screen
  engine::Ref<engine::GameObject> testButtons;  // hidden until unlocked from the home panel
  engine::Ref<engine::GameObject> speedUpButton;
  engine::Ref<engine::GameObject> testOnOffButton;
  // A hint was taken since the reminder was last armed. The hint manager keeps its own mark of
  // every request; the reminder reads both.
  bool hintUsed = false;

  // The hint icon's colour at rest: the accent.
  static constexpr glm::vec4 kHintIconColor{217.0f / 255.0f, 202.0f / 255.0f, 28.0f / 255.0f, 1.0f};
  static constexpr float kHintTutorialSeconds = 10.0f;  // before the tutorial's free hint

  void Awake() override;
  void Start() override;

  void ShowButtonsPanel(float duration, float delay);
  void HideButtonsPanel(float duration, float delay);
  void ShowHomePanel();
  void Restart();
  void HintButtonClick();
  // Re-arms the idle reminder: each board the camera arrives at counts from zero.
  void RemindHintAfter();
  void SpeedUp();
  void TestModeOnOff();
  void testButtonActivate(bool isActive);
  void ActivateButtonBlock(bool isActive);

  // The reminder's pulse is running on the hint button.
  bool isReminding() const { return reminding_; }

 private:
  engine::Routine ActivatePauseButton();
  void StopRemindHint();
  void ShowHintTutorial();
  void HideHintTutorial();
  engine::Routine waitAndHideHintTutorial(float duration);
  void remindHint();
  void ApplyLayout();
  bool HintTaken() const;
  engine::Image* ImageOf(engine::GameObject* object) const;
  engine::Image* HintIcon() const;

  bool reminding_ = false;
  engine::Coroutine pauseButtonRoutine_;
  engine::Coroutine hintTutorialRoutine_;
};
