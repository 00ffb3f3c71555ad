// The world's home screen over its home board: the world's logo, Play labelled with the saved
// level (or the locked and coming-soon states of a world not open to the player), the world
// arrows, the sound switch and the customizer's button; over a running level it offers Continue.
// Hidden triggers open the test world and the in-game test button; test buttons jump to levels.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "levels/WorldUnlock.h"
#include "ui/LogoPopup.h"

class HomePanel : public engine::Component {
 public:
  static engine::Ref<HomePanel> instance;

  // not owned: designer objects of the panel, wired by its builder
  // The whole panel with its alpha group, faded in and out as one. The panel's own object
  // stays active (and carries the alpha group the customizer fades), so the level start's
  // waits outlive the fade.
  engine::Ref<engine::GameObject> BackgroundPanel;
  engine::Ref<engine::Image> backgroundImage;  // the tint; the board manager sets its colour
  engine::Ref<LogoPopup> logoPopup;            // the world's logo and subtitle
  engine::Ref<engine::Text> PlayButtonText;    // "LEVEL n"
  engine::Ref<engine::GameObject> buttons;     // the main group, with an alpha group
  engine::Ref<engine::GameObject> subButtons;  // sound switch and customizer: open worlds only
  engine::Ref<engine::GameObject> worldChangeButtons;  // the arrows, with an alpha group
  bool isLoadLevelStarted = false;  // Play was taken; a scene starts one level from its home
  engine::Ref<engine::InputField> inputField;  // test field: a level's remote id
  engine::Ref<engine::GameObject> homeSceneButtons;   // an open world's home screen (Play)
  engine::Ref<engine::GameObject> gameSceneButtons;   // over a running level (Continue)
  engine::Ref<engine::GameObject> lockSceneButtons;   // a locked world (opens its popup)
  engine::Ref<engine::GameObject> comingSoonButtons;  // the last world of the order
  // The long first fades happen once a run, not once a scene.
  static bool worldChangeButtonsShowed;
  static bool buttonsPanelShowed;
  engine::Ref<engine::GameObject> lockedPopup;  // carries the locked world's ::lockedPopup
  bool isBusy = false;  // a panel transition or level start is under way
  int testSceneCounter = 0;  // taps on the hidden test-world trigger
  int testCounter = 0;       // taps on the hidden test-button trigger

  engine::Ref<engine::GameObject> playButton;       // Play itself (scripts and autoplay tap it)
  engine::Ref<engine::GameObject> customizeButton;  // opens the customizer on the home board
  engine::Ref<engine::GameObject> pauseShade;  // the backdrop over a paused level, else hidden

  static constexpr int kHiddenTaps = 10;  // taps that open a hidden trigger

  void Awake() override;
  void Start() override;

  // What the world gets at its home: open (Play), locked or coming soon. Start decides it.
  using WorldState = WorldUnlock::State;
  static WorldState CurrentWorldState() { return WorldUnlock::CurrentState(); }
  // The same for any world of the order, from its saved unlock state.
  static WorldState WorldStateAt(int orderIndex) { return WorldUnlock::StateAt(orderIndex); }

  // Fades the main button group in; the board manager calls it for every board it builds.
  void ShowButtons();
  // Hides the main button group at once (the board manager, before the home board is built).
  void HideButtons();

  // Play: starts the world's saved level, or says the world is completed.
  void LoadLastLevel();
  void PlayButton() { LoadLastLevel(); }
  // Opens the panel over the running level (isGameScene) or the home board; ignored while busy.
  // Over a level the board darkens under a backdrop, and the drag tutorial's hand and the hint
  // ghosts step aside until the panel has closed again.
  void ShowHomePanel(bool isGameScene, float duration);
  void CloseHomePanel(float duration);
  // Back to the level under the panel.
  void ContinueButton();

  // World changes through the scene changer's curtain. Pressed while the curtain moves, they
  // wait for it, so a world's scene never opens under another world's order index.
  void LoadPreviousScene();
  void LoadNextScene();
  // Reloads the current world's scene.
  void GotoHomeScene();

  void OpenLockedPopup();
  void CloseLockedPopup();
  void SoundToggle();

  // Test navigation: jump to the level of the typed remote id, or the next or previous level.
  void GotoLevel();
  void GotoNextLevel();
  void GotoPreviousLevel();
  // Test switches, forwarded to the scene's Settings.
  void TestModeOnOff();
  void SetTargetFPS(int value);
  void RainOnOff();
  void VsycOnOff();
  void ShadowOnOff();
  void ChangeTimeSpeed();
  void FpsCounterOnOff();
  // Hidden triggers: the tenth tap opens the test world, or shows the in-game test button.
  void TestActivation();
  void TestPanelActivation();

 private:
  void ApplyWorldState();
  void ShowSoundState(bool on);
  void ShowWorldChangeButtons();
  void ChangeWorld(bool next);
  void LoadWorldScene();
  // Saves `level` as the world's level and starts it, as the test buttons do.
  void GotoTestLevel(int level);
  engine::Routine WaitAndChangeWorld();
  engine::Routine waitAndLoadLastLevel();
  engine::Routine waitAndSetCamera();

  bool worldChangeWaiting_ = false;  // an arrow press waits for the curtain
  bool waitingNext_ = true;          // which way the waiting press goes

  // The board's helpers hidden while the panel is over the level, shown again as it closes.
  void HideBoardHelpers();
  void ShowBoardHelpers();
  std::vector<engine::Ref<engine::GameObject>> hiddenHelpers_;
};
