// The home screen's tests: every world scene as a canvas with the home panel, the locked
// world's popup, the test panel and the in-game buttons, over the kept level catalogue, popup maker and sound
// manager of a fresh run; analytics that keep their events; the unlock copies in the saved
// state as configuration writes them; and what the panel shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/audio/SoundManagerTemplate.h"
#include "content/home/HomePanelBuilder.h"
#include "content/home/TestPanelBuilder.h"
#include "content/ingame/ButtonsPanelBuilder.h"
#include "content/popups/LockedPopupBuilder.h"
#include "content/popups/PopupManagerBuilder.h"
#include "content/startup/SceneChangerBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "gameui/GameUiTestSupport.h"
#include "scene/Settings.h"
#include "services/Config.h"
#include "services/NimbrelManager.h"
#include "services/SaveManager.h"
#include "ui/HomePanel.h"
#include "ui/PopupManager.h"

namespace hometest {

inline constexpr const char* kPanel = "Canvas/HomePanel/BackgroundPanel/";
inline const std::string kButtons = std::string(kPanel) + "Buttons/";
inline const std::string kPlay = kButtons + "PlayButton";
inline const std::string kLocked = kButtons + "LockedButton";
inline const std::string kComingSoon = kButtons + "ComingSoonButton";
inline const std::string kSound = kButtons + "SubButtons/SoundButton";
inline const std::string kNext = std::string(kPanel) + "WorldChangeButtons/NextWorldButton";
inline const std::string kPrevious =
    std::string(kPanel) + "WorldChangeButtons/PreviousWorldButton";
inline const std::string kTestSceneTrigger = std::string(kPanel) + "TestSceneTrigger";
inline const std::string kTestPanelTrigger = std::string(kPanel) + "TestPanelTrigger";
inline constexpr const char* kMessageText = "PopupManager/Canvas/MessagePopup/Holder/MessageText";

// Analytics that keep the events they are sent.
class RecordingAnalytics : public NimbrelManager {
 public:
  std::vector<std::string> events;
  void SendEvent(const std::string& text) override { events.push_back(text); }
};

class HomeScene : public gameui::GameUiTest {
 protected:
  HomeScene() { HomePanel::worldChangeButtonsShowed = false; }
  ~HomeScene() override { HomePanel::worldChangeButtonsShowed = false; }

  void SetUp() override {
    levels = &MakeLevels();
    content::BuildPopupManager(world());
    content::CreateSoundManager(world());
    analytics = &MakeKept<RecordingAnalytics>("NimbrelManager");
    for (const auto& [id, name] : Config::world_scenes) {
      world().RegisterScene(id, name, [this] {
        world().CreateGameObject("Settings").AddComponent<Settings>();
        engine::RectTransform& canvas = MakeCanvas();
        content::BuildButtonsPanel(world(), canvas);
        content::BuildHomePanel(world(), canvas);
        content::BuildLockedPopup(world(), canvas);
        content::BuildTestPanel(world(), canvas);
      });
    }
  }

  // The unlock copies as configuration writes them from the lists in force.
  static void StoreUnlockLists() {
    for (std::size_t i = 0; i < Config::unlockWorldValues.size(); ++i) {
      SaveManager::SetUnlockWorldValue(static_cast<int>(i), Config::unlockWorldValues[i]);
    }
    for (std::size_t i = 0; i < Config::unlockWorldType.size(); ++i) {
      SaveManager::SetUnlockWorldType(static_cast<int>(i), Config::unlockWorldType[i]);
    }
  }

  // Opens the world at an order index as a player arrives there, and lets its home screen
  // settle (the buttons' first fade of a run ends 3.3 s on).
  void OpenWorld(int orderIndex) {
    Config::WorldOrderIndex(orderIndex);
    ASSERT_TRUE(world().LoadScene(Config::WorldID()));
    Frames(2);
    ASSERT_TRUE(HomePanel::instance);
    HomePanel::instance->ShowButtons();  // as the board manager does with the home board
    Seconds(3.5f);
  }

  bool Shown(const std::string& path) const { return engineInstance->Find(path) != nullptr; }

  // Which of the four button sets the home screen shows.
  std::string ShownSet() const {
    std::string shown;
    const std::pair<const char*, const std::string*> sets[] = {
        {"play", &kPlay}, {"locked", &kLocked}, {"coming soon", &kComingSoon},
        {"continue", nullptr}};
    for (const auto& [name, path] : sets) {
      const std::string p = path ? *path : kButtons + "ContinueButton";
      if (Shown(p)) shown += std::string(shown.empty() ? "" : "+") + name;
    }
    return shown.empty() ? "none" : shown;
  }

  std::string TextAt(const std::string& path) const {
    engine::GameObject* object = engineInstance->Find(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }

  LevelManager* levels = nullptr;
  RecordingAnalytics* analytics = nullptr;
};

}  // namespace hometest
