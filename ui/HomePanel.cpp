// The home screen: which button set the world gets, the fades of the panel and its groups,
// Play with the level start (the walk off the home board and the flight to the new one),
// Continue, the world arrows through the scene changer, the locked world's popup, the sound
// switch, and the test navigation with its hidden triggers.
//
// Sections: creation and the world's state | button fades | Play | the panel over a level |
// world changes | popup and sound | test navigation and switches
#include "ui/HomePanel.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "levels/LevelManager.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "scene/HintManager.h"
#include "scene/LineDrawer.h"
#include "scene/PlayerManager.h"
#include "scene/Settings.h"
#include "scene/SoundManager.h"
#include "services/AdSystem.h"
#include "services/Config.h"
#include "services/NimbrelManager.h"
#include "services/SaveKeys.h"
#include "services/SaveManager.h"
#include "ui/ButtonsPanel.h"
#include "ui/FpsCounter.h"
#include "ui/MessagePopup.h"
#include "ui/PathProgress.h"
#include "ui/PlayerCustomizer.h"
#include "ui/PopupManager.h"
#include "ui/SceneChanger.h"
#include "ui/TutorialManager.h"
#include "ui/lockedPopup.h"

// Drives the home screen through two flags: isLoadLevelStarted holds Play to one start, and isBusy
// keeps the panel from opening or continuing during a transition. Play runs in two coroutines, the
// first waiting for the level catalogue, closing the panel and building the board, the second
// moving the camera once the character has arrived. Closing the panel ends in one callback that
// clears isBusy and brings back the helpers hidden over a level. A world change writes the new
// order index first and loads the scene second, and waits while the scene changer is busy.
engine::Ref<HomePanel> HomePanel::instance;
bool HomePanel::worldChangeButtonsShowed = false;
bool HomePanel::buttonsPanelShowed = false;

namespace {

// Both paths are looked up from the panel's own transform, so renaming or moving an object along
// them makes ShowSoundState skip that mark without a message.
constexpr const char* kSoundOn = "BackgroundPanel/Buttons/SubButtons/SoundButton/On";
constexpr const char* kSoundOff = "BackgroundPanel/Buttons/SubButtons/SoundButton/Off";

// Whether the current world's saved level can be started: it lies within the world's levels
// and the world's last level has not been passed yet.
bool CanStartSavedLevel(const LevelManager& levels) {
  const int world = Config::WorldOrderIndex();
  // Levels are indices from 0, so a count of 21 gives 20 as the last: a saved 20 can still start,
  // a saved 21 cannot. An empty world gives -1, which refuses every level from 0 up.
  const int lastLevel = levels.LevelCount(world) - 1;
  return SaveManager::GetLevel(world) <= lastLevel && !SaveManager::GetWorldCompleted(world);
}

// Both refusals of Play end here, the one at the tap and the one after the catalogue wait. Without
// a popup manager the player sees nothing and the log gets a warning.
void ShowWorldCompleted() {
  MessagePopup* message =
      PopupManager::instance ? PopupManager::instance->CreateMessagePopup() : nullptr;
  if (!message) {
    engine::Log::Warning("HomePanel: no popup manager for \"This World Completed!\"");
    return;
  }
  message->SetMessageText("This World Completed!");
  message->Show();
}

// Lets the panel run with some designer objects left unwired: an unset reference is skipped.
void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Null means either an unset object or one without an alpha group, so callers test once and then
// take their path without a fade.
engine::CanvasGroup* GroupOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// creation and the world's state

void HomePanel::Awake() {
  // A panel that fails to claim the instance leaves here, before it touches any object or flag.
  if (!engine::ClaimInstance(instance, this)) return;
  // Every group starts hidden, so none shows before Start has read the world's state. The in-game
  // group stays hidden until ShowHomePanel opens over a level.
  SetObjectActive(homeSceneButtons, false);
  SetObjectActive(gameSceneButtons, false);
  SetObjectActive(lockSceneButtons, false);
  SetObjectActive(comingSoonButtons, false);
  SetObjectActive(lockedPopup, false);
  if (buttons) buttons->SetActive(false);  // faded in once the home board is built
  isBusy = false;
}

void HomePanel::Start() { ApplyWorldState(); }

// Each button group is tied to one state, so a single call switches the whole screen. The Play
// label is written only for an open world, because the group that goes with it is hidden in the
// other states.
void HomePanel::ApplyWorldState() {
  const WorldState state = CurrentWorldState();
  const bool open = state == WorldState::Open;
  if (open && PlayButtonText) {
    PlayButtonText->SetText("LEVEL " +
                            std::to_string(SaveManager::GetLevel(Config::WorldOrderIndex())));
  }
  SetObjectActive(subButtons, open);
  SetObjectActive(homeSceneButtons, open);
  SetObjectActive(lockSceneButtons, state == WorldState::Locked);
  SetObjectActive(comingSoonButtons, state == WorldState::ComingSoon);

  ShowSoundState(SaveManager::GetSoundStatus());
  ShowWorldChangeButtons();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic();
}

void HomePanel::ShowSoundState(bool on) {
  // Only the two marks change here, always to opposite states. Saving the status and driving the
  // music are left to the callers.
  engine::Transform* onMark = transform().Find(kSoundOn);
  engine::Transform* offMark = transform().Find(kSoundOff);
  if (onMark) onMark->gameObject().SetActive(on);
  if (offMark) offMark->gameObject().SetActive(!on);
}

void HomePanel::ShowWorldChangeButtons() {
  engine::CanvasGroup* group = GroupOf(worldChangeButtons);
  if (!group) return;
  // An earlier fade that is still waiting or running would go on writing the alpha after this
  // call, so it is ended first.
  engine::Tween::KillAll(*group);
  if (worldChangeButtonsShowed) {
    group->SetAlpha(1.0f);
  } else {
    // The first home screen of a run lets the logo open before the arrows come.
    engine::TweenFade(*group, 1.0f, 0.5f).SetDelay(2.3f);
  }
  // Set after the test above, so the first call still takes the delayed fade. A panel without the
  // arrows' alpha group returns earlier and leaves the flag for a later one.
  worldChangeButtonsShowed = true;
}

// ---------------------------------------------------------------------------------------------
// button fades

void HomePanel::ShowButtons() {
  if (!buttons) return;
  // The group stays switched off through the delay and comes on in OnStart, as the fade begins, so
  // its buttons are not there to tap in the meantime.
  buttons->SetActive(false);
  engine::CanvasGroup* group = GroupOf(buttons);
  // With no alpha to fade, the group appears at once, and the record of the run's first fade stays
  // as it was.
  if (!group) {
    buttons->SetActive(true);
    return;
  }
  engine::Tween::KillAll(*group);
  group->SetAlpha(0.0f);
  // The first time, the buttons are fully visible after 2.3 + 1.0 = 3.3 seconds, later after 0.5 +
  // 2.0 = 2.5. Both values must be read before the flag is set below.
  const float delay = buttonsPanelShowed ? 0.5f : 2.3f;
  const float duration = buttonsPanelShowed ? 2.0f : 1.0f;
  buttonsPanelShowed = true;
  // The callback holds its own reference and tests it, since the group may be gone by the time the
  // delay is over.
  engine::Ref<engine::GameObject> target(buttons.get());
  engine::TweenFade(*group, 1.0f, duration).SetDelay(delay).OnStart([target] {
    if (target) target->SetActive(true);
  });
}

void HomePanel::HideButtons() {
  if (!buttons) return;
  // The fade has to be ended before the object is switched off. A ShowButtons still in its delay
  // would otherwise switch the group on again from OnStart.
  if (engine::CanvasGroup* group = GroupOf(buttons)) {
    engine::Tween::KillAll(*group);
    group->SetAlpha(0.0f);
  }
  buttons->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Play

void HomePanel::LoadLastLevel() {
  // The flag stays set after a successful start, so later taps do nothing. The test navigation
  // clears it before it comes here.
  if (isLoadLevelStarted) return;
  LevelManager* levels = LevelManager::instance.get();
  if (!levels) {
    engine::Log::Warning("HomePanel: Play without a level manager does nothing");
    return;
  }
  // Before the catalogue is built (or while the test world's text is downloading and the
  // catalogue will be built again) the count says nothing; the start checks again after it.
  if (levels->isLevelsCreated && !levels->isLevelTextDownloading && !CanStartSavedLevel(*levels)) {
    ShowWorldCompleted();
    return;
  }
  // Both flags are set before the coroutine starts, so a second tap during the catalogue wait is
  // refused and ShowHomePanel stays out of the way.
  isLoadLevelStarted = true;
  isBusy = true;
  if (SoundManager::instance) SoundManager::instance->PlaySound("levelStart");
  StartCoroutine(waitAndLoadLastLevel());
}

engine::Routine HomePanel::waitAndLoadLastLevel() {
  // The camera, the character's turn and the end object's glow start at once, while the catalogue
  // may still be loading. Each is optional and skipped when its object is absent.
  if (CameraManager::instance) CameraManager::instance->FollowPlayer(true, CameraDistance::follow);
  if (PlayerManager::instance) PlayerManager::instance->PlayTurnBackAnim();
  if (BoardManager::instance && BoardManager::instance->endObject) {
    auto* lines = BoardManager::instance->endObject->GetComponentInChildren<LineDrawer>();
    if (lines) lines->GlowColorOn(0.0f, 0.0f);
  }

  // The instance is looked up again at every check, so the wait also covers a manager that does
  // not exist yet. Once it ends, the manager is known to be there, which the dereference below
  // relies on.
  co_await engine::WaitUntil([] {
    return LevelManager::instance && LevelManager::instance->isLevelsCreated &&
           !LevelManager::instance->isLevelTextDownloading;
  });
  // The check at the tap is skipped while the catalogue is not ready, so this one decides in that
  // case. A refusal releases both flags, and Play can be tapped again.
  if (!CanStartSavedLevel(*LevelManager::instance)) {
    isLoadLevelStarted = false;
    isBusy = false;
    ShowWorldCompleted();
    co_return;
  }
  if (PlayerCustomizer::instance) PlayerCustomizer::instance->ClosePanel(true);
  if (logoPopup) logoPopup->ClosePopup(0.0f);
  // The fade takes 2 seconds but the wait below only 1, so the new board is built while the panel
  // is still fading. The closing callback clears isBusy about a second after that.
  CloseHomePanel(2.0f);
  co_await engine::WaitForSeconds(1.0f);

  BoardManager* board = BoardManager::instance.get();
  if (!LevelManager::instance || !board) {
    engine::Log::Error("HomePanel: no level manager or board to start the level on");
    co_return;
  }
  // The level is read from the save again after the waits, and levelID is set before the board is
  // built so that both name the same level. GotoNextLevel and GotoPreviousLevel count from
  // levelID.
  const int level = SaveManager::GetLevel(Config::WorldOrderIndex());
  LevelManager::instance->levelID = level;
  board->InitGame(level, false);
  if (PlayerManager::instance) PlayerManager::instance->moveEndPath();
  StartCoroutine(waitAndSetCamera());
}

// Without a character the condition holds at once, so the wait cannot hang on a scene that has
// none.
engine::Routine HomePanel::waitAndSetCamera() {
  // The flight starts once the character stands on the new board's start.
  co_await engine::WaitUntil(
      [] { return !PlayerManager::instance || PlayerManager::instance->onStartPoint; });
  // Looked up only after the wait, because the board or its holder may have changed or gone while
  // the character was walking.
  BoardManager* board = BoardManager::instance.get();
  if (!board || !board->levelHolder || !CameraManager::instance) co_return;
  CameraManager::instance->SetCameraWithBoardSize(
      board->boardSize, board->levelHolder->transform().position(), 2.0f, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// the panel over a level

void HomePanel::ShowHomePanel(bool isGameScene, float duration) {
  // Opening does not set isBusy itself, so Continue works while the panel is still fading in;
  // CloseHomePanel then ends that fade.
  if (isBusy) return;
  if (CameraManager::instance) {
    CameraManager::instance->SetCameraDistance(CameraDistance::middle, 0.5f);
  }
  if (PathProgress::instance) PathProgress::instance->FadePathProgress(0.0f, 0.3f, 0.0f);
  SetObjectActive(homeSceneButtons, !isGameScene);
  SetObjectActive(gameSceneButtons, isGameScene);
  SetObjectActive(pauseShade, isGameScene);
  if (isGameScene) HideBoardHelpers();
  // The character stands on a level's board: the customizer is for the home board.
  SetObjectActive(customizeButton, !isGameScene);
  // A board built just before may still be fading the button group in; over the level it
  // shows whole.
  if (buttons) {
    if (engine::CanvasGroup* group = GroupOf(buttons)) {
      engine::Tween::KillAll(*group);
      group->SetAlpha(1.0f);
    }
    // The fade ended above may not have reached its OnStart, which would have switched the group
    // on, so it is done here.
    buttons->SetActive(true);
  }
  if (BackgroundPanel) {
    engine::CanvasGroup* group = GroupOf(BackgroundPanel);
    if (group) {
      engine::Tween::KillAll(*group);
      // The alpha goes to 0 before the panel is switched on, otherwise it could show at its old
      // alpha before the fade begins.
      group->SetAlpha(0.0f);
    }
    BackgroundPanel->SetActive(true);
    if (group) engine::TweenFade(*group, 1.0f, duration).SetEase(engine::Ease::InOutCubic);
  }
  if (ButtonsPanel::instance) ButtonsPanel::instance->HideButtonsPanel(1.0f, 0.0f);
}

void HomePanel::ContinueButton() {
  if (isBusy) return;
  // Stays set until the closing fade has finished, so a second tap or a ShowHomePanel within that
  // half second is ignored.
  isBusy = true;
  if (CameraManager::instance) {
    CameraManager::instance->SetCameraDistance(CameraDistance::far, 0.5f);
  }
  if (PathProgress::instance) PathProgress::instance->FadePathProgress(1.0f, 0.5f, 0.0f);
  CloseHomePanel(0.5f);
  if (AdSystem::instance) AdSystem::instance->startBanner();
}

void HomePanel::CloseHomePanel(float duration) {
  // The fade can outlast the panel when a scene changes, so the callback holds a reference it can
  // test instead of a bare this.
  engine::Ref<HomePanel> self(this);
  // The one end of every close, whether the panel fades or has no alpha group. Anything that must
  // happen once the panel is gone belongs here, or one of the two paths would miss it.
  auto closed = [self] {
    if (!self) return;
    self->isBusy = false;
    if (self->BackgroundPanel) self->BackgroundPanel->SetActive(false);
    self->ShowBoardHelpers();
    // After Play the character may still be walking to the new board when the fade ends. The
    // in-game buttons are then not brought up from here.
    const bool walking = PlayerManager::instance && PlayerManager::instance->playerIsMoving;
    if (!walking && ButtonsPanel::instance) ButtonsPanel::instance->ShowButtonsPanel(1.0f, 0.0f);
  };
  engine::CanvasGroup* group = GroupOf(BackgroundPanel);
  if (!group) {
    closed();
    return;
  }
  // Ends a fade-in that is still running, which would otherwise pull the alpha up against this
  // fade.
  engine::Tween::KillAll(*group);
  engine::TweenFade(*group, 0.0f, duration).SetEase(engine::Ease::InOutCubic).OnComplete(closed);
}

void HomePanel::HideBoardHelpers() {
  std::vector<engine::GameObject*> helpers;
  if (TutorialManager::instance) helpers.push_back(TutorialManager::instance->handObject.get());
  if (HintManager::instance) {
    for (const auto& ghost : HintManager::instance->hintObjectList) helpers.push_back(ghost.get());
  }
  for (engine::GameObject* helper : helpers) {
    // Only helpers that are visible now are hidden and recorded. A hand that was already off stays
    // off when the panel closes, and a second call finds the helpers inactive and does not record
    // them twice.
    if (!helper || !helper->activeSelf()) continue;
    helper->SetActive(false);
    hiddenHelpers_.emplace_back(helper);
  }
}

void HomePanel::ShowBoardHelpers() {
  // Each reference is tested because a helper may have been destroyed while the panel was open.
  // Clearing the list keeps a later close from switching the same helpers on again.
  for (const auto& helper : hiddenHelpers_) {
    if (helper) helper->SetActive(true);
  }
  hiddenHelpers_.clear();
}

// ---------------------------------------------------------------------------------------------
// world changes

void HomePanel::LoadPreviousScene() { ChangeWorld(false); }

void HomePanel::LoadNextScene() { ChangeWorld(true); }

void HomePanel::ChangeWorld(bool next) {
  // The curtain of an earlier change still moves: the order index must not move under the
  // world it is about to open. The change waits; once that world opens, this panel is gone.
  if (SceneChanger::instance && SceneChanger::instance->IsBusy()) {
    waitingNext_ = next;  // the last press says which way
    // One coroutine serves any number of presses. Next, next, previous during one wait gives a
    // single step back, not three changes.
    if (!worldChangeWaiting_) {
      worldChangeWaiting_ = true;
      StartCoroutine(WaitAndChangeWorld());
    }
    return;
  }
  if (NimbrelManager::instance) NimbrelManager::instance->SendEvent("worldChanged");
  // The index moves before the scene is loaded, because LoadWorldScene asks Config for the world
  // only afterwards.
  Config::WorldOrderIndex(next ? Config::nextOrderIndex() : Config::previousOrderIndex());
  LoadWorldScene();
}

engine::Routine HomePanel::WaitAndChangeWorld() {
  co_await engine::WaitUntil(
      [] { return !SceneChanger::instance || !SceneChanger::instance->IsBusy(); });
  // Cleared before the retry, so if the scene changer is busy again ChangeWorld can start a new
  // wait.
  worldChangeWaiting_ = false;
  ChangeWorld(waitingNext_);
}

// The order index is left alone, so the same world loads again.
void HomePanel::GotoHomeScene() { LoadWorldScene(); }

void HomePanel::LoadWorldScene() {
  const int world = Config::WorldID();
  if (SceneChanger::instance) {
    SceneChanger::instance->LoadScene(world);
    return;
  }
  // No curtain in this run (a test without one): straight to the scene.
  if (!engine().LoadScene(world)) {
    engine::Log::Error("HomePanel: no scene for world " + std::to_string(world));
  }
}

// ---------------------------------------------------------------------------------------------
// popup and sound

void HomePanel::OpenLockedPopup() {
  ::lockedPopup* popup = lockedPopup ? lockedPopup->GetComponent<::lockedPopup>() : nullptr;
  if (!popup) {
    engine::Log::Warning("HomePanel: no locked world's popup to open");
    return;
  }
  // The text is chosen before the popup is switched on. Every unlock type other than "g" gets the
  // level text.
  if (SaveManager::GetUnlockWorldType() == "g") {
    popup->SetTextForGold();
  } else {
    popup->SetTextForLevel();
  }
  if (NimbrelManager::instance) NimbrelManager::instance->SendEvent("ComingSoonClicked");
  lockedPopup->SetActive(true);
  if (SoundManager::instance) SoundManager::instance->PlayCue(SoundManager::Cue::PopupOpen);
}

void HomePanel::CloseLockedPopup() { SetObjectActive(lockedPopup, false); }

void HomePanel::SoundToggle() {
  if (SaveManager::GetSoundStatus()) {
    ShowSoundState(false);
    SaveManager::SetSoundStatus(false);
    if (SoundManager::instance) SoundManager::instance->StopBackgroundMusic();
  } else {
    ShowSoundState(true);
    // The status is saved before the music call, so code that reads it from there on sees the new
    // value.
    SaveManager::SetSoundStatus(true);
    if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic();
  }
}

// ---------------------------------------------------------------------------------------------
// test navigation and switches

void HomePanel::GotoTestLevel(int level) {
  const int world = Config::WorldOrderIndex();
  // LoadLastLevel takes no level but reads it from the save, so a jump has to overwrite the
  // world's saved progress.
  SaveManager::SetLevel(world, level);
  // A tester's jump plays the level even in a world whose end was reached.
  SaveManager::SetWorldCompleted(world, false);
  // Callers clear isLoadLevelStarted first. Otherwise this returns at once, though the saved level
  // has already changed.
  LoadLastLevel();
  TestModeOnOff();
}

void HomePanel::GotoLevel() {
  isLoadLevelStarted = false;
  if (logoPopup) logoPopup->isLogoOpened = true;
  if (!inputField || !LevelManager::instance) {
    engine::Log::Warning("HomePanel::GotoLevel: no test field or level manager");
    return;
  }
  const std::string& typed = inputField->text();
  int remoteID = 0;
  // The whole text must be one number. "12a" stops before the end, " 12" and "+12" fail because
  // from_chars skips neither spaces nor a plus sign, and a value too large for int comes back as
  // an error.
  const auto [end, fault] = std::from_chars(typed.data(), typed.data() + typed.size(), remoteID);
  if (typed.empty() || fault != std::errc() || end != typed.data() + typed.size()) {
    engine::Log::Warning("HomePanel::GotoLevel: \"" + typed + "\" is not a level's remote id");
    return;
  }
  const int index = LevelManager::instance->getLevelIndexFromRemoteID(remoteID);
  const int count = LevelManager::instance->LevelCount(Config::WorldOrderIndex());
  // A jump accepts 1 to count - 1, so with a count of 21 the levels 1 to 20 pass, while 0 and 21
  // are refused.
  if (index <= 0 || index >= count) {
    engine::Log::Warning("HomePanel::GotoLevel: no level of this world has remote id " +
                         std::to_string(remoteID));
    return;
  }
  GotoTestLevel(index);
}

void HomePanel::GotoNextLevel() {
  isLoadLevelStarted = false;
  if (logoPopup) logoPopup->isLogoOpened = true;
  if (!LevelManager::instance) return;
  const int count = LevelManager::instance->LevelCount(Config::WorldOrderIndex());
  int target = LevelManager::instance->levelID + 1;
  // Wraps past the end to 1, not 0: with a count of 21, level 20 leads to 21 and so to 1.
  if (target >= count) target = 1;
  GotoTestLevel(target);
}

void HomePanel::GotoPreviousLevel() {
  isLoadLevelStarted = false;
  if (logoPopup) logoPopup->isLogoOpened = true;
  if (!LevelManager::instance) return;
  const int count = LevelManager::instance->LevelCount(Config::WorldOrderIndex());
  int target = LevelManager::instance->levelID - 1;
  // The mirror of GotoNextLevel: with a count of 21, level 1 leads to 0 and so to 20.
  if (target < 1) target = count - 1;
  GotoTestLevel(target);
}

void HomePanel::TestModeOnOff() {
  if (Settings::instance) Settings::instance->TestModeOnOff();
}

void HomePanel::SetTargetFPS(int value) {
  if (Settings::instance) Settings::instance->SetTargetFPS(value);
}

void HomePanel::RainOnOff() {
  if (Settings::instance) Settings::instance->RainOnOff();
}

void HomePanel::VsycOnOff() {
  if (Settings::instance) Settings::instance->VsycOnOff();
}

void HomePanel::ShadowOnOff() {
  if (Settings::instance) Settings::instance->ShadowOnOff();
}

void HomePanel::ChangeTimeSpeed() {
  if (Settings::instance) Settings::instance->ChangeTimeSpeed();
}

void HomePanel::FpsCounterOnOff() {
  // The counter is a component on the settings object, and only that component is switched, not
  // the object.
  FpsCounter* counter =
      Settings::instance ? Settings::instance->GetComponent<FpsCounter>() : nullptr;
  if (!counter) {
    engine::Log::Warning("HomePanel: no frame-rate counter on the settings object");
    return;
  }
  counter->SetEnabled(!counter->enabled());
}

void HomePanel::TestActivation() {
  // Counts before comparing, so nine taps return and the tenth goes on. The reset means ten more
  // taps are needed next time.
  if (++testSceneCounter < kHiddenTaps) return;
  testSceneCounter = 0;
  // Set before the load, so the test scene opens under its own order index.
  Config::WorldOrderIndex(Config::testWorldOrderIndex);
  // Straight in, without the curtain.
  if (!engine().LoadScene(Config::testWorldID)) {
    engine::Log::Error("HomePanel: no scene for the test world");
  }
}

void HomePanel::TestPanelActivation() {
  // Has its own counter, so taps on the other hidden trigger do not add up with these.
  if (++testCounter < kHiddenTaps) return;
  testCounter = 0;
  if (ButtonsPanel::instance) ButtonsPanel::instance->testButtonActivate(true);
}
