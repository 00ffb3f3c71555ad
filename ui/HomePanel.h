// The world's home screen over its home board. For now a plain stand-in: "LEVEL n" and Play,
// which builds the saved level and walks the character onto it; over a running level it offers
// Continue instead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/LogoPopup.h"

class HomePanel : public engine::Component {
 public:
  static engine::Ref<HomePanel> instance;

  // The whole panel with its alpha group: faded out and hidden when a level starts. The
  // panel's own object stays active, so the level start's waits outlive the fade.
  engine::Ref<engine::GameObject> BackgroundPanel;
  engine::Ref<engine::GameObject> buttons;        // the group of home buttons
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Text> levelText;            // "LEVEL n"
  engine::Ref<engine::GameObject> playButton;
  engine::Ref<engine::GameObject> homeSceneButtons;  // shown on the home board (Play)
  engine::Ref<engine::GameObject> gameSceneButtons;  // shown over a running level (Continue)
  engine::Ref<LogoPopup> logoPopup;  // the world's logo; closed as a level starts
  bool isBusy = false;
  bool isLoadLevelStarted = false;  // Play was taken; a scene starts one level from its home
  // The first fade of the buttons in a run waits for the home board to settle; later ones
  // are quicker.
  static bool buttonsPanelShowed;

  void Awake() override;
  void Start() override;
  void ShowButtons();
  void HideButtons();
  void PlayButton();
  // Opens the panel over the running level (isGameScene) or the home board; ignored while busy.
  void ShowHomePanel(bool isGameScene, float duration);
  void CloseHomePanel(float duration);
  // Back to the level under the panel.
  void ContinueButton();
  // Load the next world of the order, or reload the current world's scene.
  void LoadNextScene();
  void GotoHomeScene();

 private:
  void SetLevelText();
  engine::Routine StartLevel();
};
