// Shared pieces of the menu tests: the game fixture with the engine's systems on a 1080 x 1920
// screen, taps through the real input queue, a world canvas, the level catalogue, and stand-in
// advert and backend layers that count what they are asked.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestFixture.h"
#include "levels/LevelManager.h"
#include "services/AdSystem.h"
#include "services/Api.h"
#include "ui/HomePanel.h"
#include "ui/LogoPopup.h"

namespace gameui {

// Where the home screen's play button and the message popup are found.
inline constexpr const char* kPlay = "Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton";
inline constexpr const char* kMessage = "PopupManager/Canvas/MessagePopup";

// An advert layer that counts requests; a rewarded video grants its reward when told to.
class CountingAds : public AdSystem {
 public:
  int interstitials = 0;
  int rewardedRequests = 0;
  bool grantRewards = false;
  void showInterstitial(std::function<void()> callback) override {
    ++interstitials;
    if (callback) callback();
  }
  void ShowRewardedVideo(std::function<void()> rewarded, std::function<void()> closed) override {
    ++rewardedRequests;
    if (grantRewards && rewarded) rewarded();
    if (closed) closed();
  }
};

// A backend client that keeps the ratings it is sent: (remote id, rate).
class RecordingApi : public Api {
 public:
  std::vector<std::pair<int, int>> ratings;
  void sendLevelDiffuculty(int remoteID, int difficulty) override {
    ratings.emplace_back(remoteID, difficulty);
  }
};

class GameUiTest : public GameTest {
 protected:
  GameUiTest() {
    engine::Screen::Set(1080, 1920);
    engine::AddEngineSystems(*engineInstance, nullptr);
    // Each case is a fresh run of the game.
    HomePanel::buttonsPanelShowed = false;
    LogoPopup::logoOpened = false;
  }
  ~GameUiTest() override {
    HomePanel::buttonsPanelShowed = false;
    LogoPopup::logoOpened = false;
  }

  engine::Engine& world() { return *engineInstance; }

  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

  // A world canvas as the scenes make it: 1080 x 1920 units, sorting order 0.
  engine::RectTransform& MakeCanvas() {
    engine::GameObject& object = world().CreateGameObject("Canvas");
    auto& rect = object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::Canvas>();
    object.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
    return rect;
  }

  // The kept level catalogue with every world built from the built-in text.
  LevelManager& MakeLevels() {
    engine::GameObject& object = world().CreateGameObject("LevelManager");
    auto& levels = object.AddComponent<LevelManager>();
    Frames(1);  // its start step builds the catalogue
    if (!levels.isLevelsCreated) {
      levels.CreatedHomeSceneLevel();
      levels.CreateAllLevels();
    }
    return levels;
  }

  template <class T>
  T& MakeKept(const std::string& name) {
    engine::GameObject& object = world().CreateGameObject(name);
    auto& component = object.AddComponent<T>();
    world().DontDestroyOnLoad(object);
    return component;
  }

  // The middle of an active object's rectangle on screen, or nothing when it is not there.
  bool ScreenPointOf(const std::string& path, glm::vec2& out) const {
    engine::GameObject* object = engineInstance->Find(path);
    if (!object) return false;
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::Rect r = rect->screenRect();
    out = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
  }

  // A finger's tap: down in one frame, up in the next, as the platform queues them.
  void TapAt(glm::vec2 point) {
    engine::Input::QueuePointerDown(0, point);
    Frames(1);
    engine::Input::QueuePointerUp(0, point);
    Frames(1);
  }
  // Taps the middle of an object found by path; false (and no tap) when it is not on screen.
  bool Tap(const std::string& path) {
    glm::vec2 point;
    if (!ScreenPointOf(path, point)) return false;
    TapAt(point);
    return true;
  }

  // Whether a caught log line of that type holds `part`.
  bool Logged(engine::LogType type, const std::string& part) const {
    for (const std::string& line : log.Texts(type)) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  static float GroupAlpha(engine::GameObject* object) {
    auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->alpha() : -1.0f;
  }
};

}  // namespace gameui
