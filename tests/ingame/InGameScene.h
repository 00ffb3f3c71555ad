// The in-game tests' scene: the board tests' board, pieces and catalogue, with the hint manager,
// the drag tutorial's manager and a world canvas holding the in-game buttons (and, when a case
// asks, the home panel). Arrivals run as the camera's does: the old board goes, the new one and its
// pieces rise, the buttons show and the reminder is armed. Taps go through engine::Input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "content/ads/AdSystemBuilder.h"
#include "content/ads/HouseAdsBuilder.h"
#include "content/home/HomePanelBuilder.h"
#include "content/ingame/ButtonsPanelBuilder.h"
#include "content/ingame/TutorialManagerBuilder.h"
#include "engine/core/InstanceRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelManager.h"
#include "scene/HintManager.h"
#include "services/AdSystem.h"
#include "services/Api.h"
#include "services/InstallSettings.h"
#include "ui/HouseAds.h"
#include "ui/ButtonsPanel.h"
#include "ui/HomePanel.h"
#include "ui/TutorialManager.h"

namespace ingame {

// An advert layer that counts what it is asked; a rewarded video grants when told to.
class RecordingAds : public AdSystem {
 public:
  int rewardedRequests = 0;
  int bannersStarted = 0;
  int bannersHidden = 0;
  bool grantRewards = false;
  void ShowRewardedVideo(std::function<void()> rewarded, std::function<void()> closed) override {
    ++rewardedRequests;
    if (grantRewards && rewarded) rewarded();
    if (closed) closed();
  }
  void startBanner() override { ++bannersStarted; }
  void hideBanner() override { ++bannersHidden; }
};

// A backend client that keeps the remote ids of the paid hints it is told about.
class RecordingApi : public Api {
 public:
  std::vector<int> hintsUsed;
  void sendHintUsed(int remoteID) override { hintsUsed.push_back(remoteID); }
};

inline constexpr const char* kPanel = "Canvas/ButtonsPanel";

// Two worlds of six small levels each, every one with its anchors (level n of world w has the
// remote id 100 w + n): a 4 x 2 board that a row of two at 1x0 solves, and a spare block.
inline std::string SmallWorlds() {
  std::string text = "{";
  for (int w = 1; w <= 2; ++w) {
    text += std::string(w > 1 ? "," : "") + "\"w" + std::to_string(w) + "\": [";
    for (int n = 1; n <= 6; ++n) {
      text += std::string(n > 1 ? "," : "") + "{\"i\":" + std::to_string(100 * w + n) +
              R"(,"w":4,"h":2,"s":"0x0","e":"3x0","b0":"1|1","b1":"1","path":"1x0,0x1"})";
    }
    text += "]";
  }
  return text + "}";
}

class InGameScene : public boardtest::BoardScene {
 protected:
  InGameScene() : previousSettings_(InstallSettings::Current()) {}
  ~InGameScene() override {
    HomePanel::buttonsPanelShowed = false;
    engineInstance.reset();
    InstallSettings::Set(previousSettings_);
  }

  // The scene with the buttons (and the home panel beneath them when `withHome`); the start scene
  // hides the buttons as a world's does.
  void BuildWithButtons(const std::string& levelText = boardtest::kLevels, bool withHome = false) {
    world().CreateGameObject("HintManager").AddComponent<HintManager>();
    content::BuildTutorialManager(world());
    if (houseAds) {
      // The game's own adverts, every format ready at once.
      content::BuildHouseAds(world()).loadLatency = 0.0f;
      InstallSettings settings = InstallSettings::Defaults();
      settings.adProvider = "house";
      InstallSettings::Set(settings);
      content::EnsureAdSystem(world());
    } else {
      ads = &world().CreateGameObject("AdSystem").AddComponent<RecordingAds>();
    }
    api = &world().CreateGameObject("Api").AddComponent<RecordingApi>();
    engine::GameObject& canvasObject = world().CreateGameObject("Canvas");
    canvas = &canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
    if (withHome) content::BuildHomePanel(world(), *canvas);
    content::BuildButtonsPanel(world(), *canvas);
    Build(levelText);
    panel = ButtonsPanel::instance.get();
    ASSERT_NE(panel, nullptr);
    if (withHome) LeaveHome();
  }
  // The home panel fades away as Play's level start has it do.
  void LeaveHome() {
    ASSERT_TRUE(HomePanel::instance);
    HomePanel::instance->isLoadLevelStarted = true;
    HomePanel::instance->HideButtons();
    HomePanel::instance->CloseHomePanel(0.0f);
    Frames(2);
  }
  // The built-in first world, whose levels all carry their solution anchors.
  void BuildBuiltInWorld(bool withHome = false) {
    BuildWithButtons(LevelManager::BuiltInLevelText(), withHome);
  }

  // A new run of the game on the same saved state: every object and manager goes, the store stays.
  void NewRun() {
    engineInstance.reset();
    engine::InstanceRegistry::ResetAll();
    engineInstance = std::make_unique<engine::Engine>();
    engine::AddEngineSystems(world(), nullptr);
    panel = nullptr;
    HomePanel::buttonsPanelShowed = false;
  }

  // Builds a level beyond the board and arrives at it as the camera's flight ends; `settle` seconds
  // pass after the arrival.
  void ArriveAt(int levelID, float settle) {
    levels->levelID = levelID;
    board->InitGame(levelID);
    FrameBoard();
    board->DestroyPreviousBoard();
    pieces->DestroyPreviousBlockGroups();
    board->BlocksMoveUp();
    pieces->MoveUpBlockGroups(1.0f, 1.0f);
    if (ButtonsPanel::instance) ButtonsPanel::instance->RemindHintAfter();
    Seconds(settle);
  }
  // As play reaches a level: arrived, risen and unlocked.
  void PlayLevel(int levelID) { ArriveAt(levelID, 2.5f); }

  // The middle of an active UI element on screen; false when it is not there.
  bool ScreenPointOf(const std::string& path, glm::vec2& out) const {
    engine::GameObject* object = engineInstance->Find(path);
    if (!object || !object->activeInHierarchy()) return false;
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::Rect r = rect->screenRect();
    out = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
  }
  // A finger's tap on the middle of a UI element, down in one frame and up in the next.
  bool Tap(const std::string& path) {
    glm::vec2 point;
    if (!ScreenPointOf(path, point)) return false;
    Down(point);
    Up(point);
    return true;
  }
  // The hint button's path in the layout the scene started with.
  static std::string HintPath() {
    const char* group = Config::hintButtonPosition == "r" ? "ButtonGroup2" : "ButtonGroup1";
    return std::string(kPanel) + "/" + group + "/HintButton";
  }
  static std::string GroupedPath(const char* button) {
    const char* group = Config::hintButtonPosition == "r" ? "ButtonGroup1" : "ButtonGroup2";
    return std::string(kPanel) + "/" + group + "/" + button;
  }

  float PanelAlpha() const {
    auto* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->alpha() : -1.0f;
  }
  bool BlockShown() const {
    return panel && panel->buttonBlock && panel->buttonBlock->activeSelf();
  }
  int HintsShown() const {
    return HintManager::instance ? HintManager::instance->currentHintCount : -1;
  }
  float HintScale() const {
    return panel && panel->hintButton ? panel->hintButton->transform().localScale().x : -1.0f;
  }

  engine::RectTransform* canvas = nullptr;  // not owned: the engine owns every object
  ButtonsPanel* panel = nullptr;
  RecordingAds* ads = nullptr;  // none when the case asks for the house adverts
  RecordingApi* api = nullptr;
  bool houseAds = false;  // set before BuildWithButtons: the game's own adverts instead

 private:
  InstallSettings previousSettings_;
};

}  // namespace ingame
