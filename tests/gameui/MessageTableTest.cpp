// Every message the game raises, from the place that raises it: its texts, which buttons it
// offers, and what each button does when tapped (the first, the second and the corner cross,
// which answers as the second does).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "board/BoardScene.h"
#include "content/home/HomePanelBuilder.h"
#include "content/popups/LevelPopupBuilder.h"
#include "content/popups/PopupManagerBuilder.h"
#include "content/world/SceneHooks.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameui/GameUiTestSupport.h"
#include "scene/CameraManager.h"
#include "services/SaveManager.h"
#include "ui/HomePanel.h"
#include "ui/LogoPopup.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/levelPopup.h"

namespace {

using gameui::kMessage;

constexpr const char* kStorePage = "market://details?id=com.tarnwick.trailmaze";
constexpr int kLastLevel = 7;  // of the board scene's first world

enum class Raiser { PlayOnCompletedWorld, LastLevelSolved, UnlockLevelSolved, RateLevelReached };
enum class Effect { Nothing, NextWorld, ReloadWorld, LevelPopup, StorePage };

struct Row {
  const char* what;
  Raiser raiser;
  const char* text;
  const char* ok;
  const char* no;  // null: the second button stays hidden
  Effect okEffect, noEffect;
};

const Row kRows[] = {
    {"play on a completed world", Raiser::PlayOnCompletedWorld, "This World Completed!", "OK",
     nullptr, Effect::Nothing, Effect::Nothing},
    {"the world's last level", Raiser::LastLevelSolved, "World Completed!", "Go to New World",
     "Go to Home Page", Effect::NextWorld, Effect::ReloadWorld},
    {"the level that unlocks the next world", Raiser::UnlockLevelSolved,
     "Congratulations!\nUNLOCKED NEW WORLD", "GO TO WORLD", "CONTINUE", Effect::NextWorld,
     Effect::LevelPopup},
    {"the rate request", Raiser::RateLevelReached,
     "<color=#D9CA1C>RATE US</color>\n<sprite=\"Star\" index=0><sprite=\"Star\" index=0>"
     "<sprite=\"Star\" index=0><sprite=\"Star\" index=0><sprite=\"Star\" index=0>",
     "OK", nullptr, Effect::StorePage, Effect::Nothing},
};

class MessageTable : public boardtest::BoardScene {
 protected:
  // A case of its own: a fresh run with the board scene, the kept popup maker, the world
  // canvas with the home panel and the level popup, and a scene for every world.
  void FreshRun() {
    engineInstance.reset();
    engine::InstanceRegistry::ResetAll();
    Config::ResetToDefaults();
    Config::SetScreenHeight(1920);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryStore>());
    HomePanel::buttonsPanelShowed = false;
    LogoPopup::logoOpened = false;
    engineInstance = std::make_unique<engine::Engine>();
    engine::AddEngineSystems(world(), nullptr);
    loads.clear();
    for (const auto& [id, name] : Config::world_scenes) {
      world().RegisterScene(id, name, [this, id = id] { ++loads[id]; });
    }
    content::BuildPopupManager(world());
    engine::GameObject& canvas = world().CreateGameObject("Canvas");
    auto& rect = canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
    content::BuildHomePanel(world(), rect);
    content::BuildLevelPopup(world(), rect);
    Build();
  }

  void Raise(Raiser raiser) {
    switch (raiser) {
      case Raiser::PlayOnCompletedWorld: {
        SaveManager::SetLevel(0, kLastLevel);
        SaveManager::SetWorldCompleted(0, true);  // the last level was passed
        Seconds(3.5f);  // the home board's Play has faded in
        ASSERT_TRUE(TapPath("Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton"));
        break;
      }
      case Raiser::LastLevelSolved:
        Play(kLastLevel);
        Solve();
        break;
      case Raiser::UnlockLevelSolved:
        Config::unlockWorldValues = {0, 2, 300, 500, 700};  // level 2 opens order index 1
        Play(2);
        Solve();
        break;
      case Raiser::RateLevelReached: {
        auto& rig = camera->gameObject().AddComponent<CameraManager>();
        content::WireCameraHooks(rig);
        Config::WorldOrderIndex(1);
        levels->levelID = 2;
        rig.SetCameraWithBoardSize(board->boardSize, board->levelHolder->transform().position(),
                                   2.0f, 0.0f);
        Seconds(2.2f);  // the request comes as the camera lands
        break;
      }
    }
  }
  // Pieces 0 of levels 2 and 7 solve them at 1x0. The home panel closes first, as Play closes
  // it: while it shows over the board it takes the touches.
  void Solve() {
    if (engine::GameObject* panel = world().Find("Canvas/HomePanel/BackgroundPanel")) {
      panel->SetActive(false);
    }
    Drag(Piece(0), {{1, 0}});
  }

  bool TapPath(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    if (!object) return false;
    const engine::Rect r = object->GetComponent<engine::RectTransform>()->screenRect();
    const glm::vec2 at(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    Down(at);
    Up(at);
    return true;
  }
  std::string Label(const std::string& child) const {
    engine::GameObject* object = engineInstance->Find(std::string(kMessage) + "/Holder/" + child);
    auto* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  bool StorePageOpened() const {
    for (const auto& line : log.lines) {
      if (line.text.find(kStorePage) != std::string::npos) return true;
    }
    return false;
  }

  std::map<int, int> loads;  // scene loads by build index
};

TEST_F(MessageTable, EachMessageShowsItsTextsAndEachButtonDoesItsAction) {
  for (const Row& row : kRows) {
    for (const char* button : {"OKButton", "NoButton", "CloseButton"}) {
      if (!row.no && std::string(button) == "NoButton") continue;
      SCOPED_TRACE(std::string(row.what) + ", " + button);
      FreshRun();
      Raise(row.raiser);
      ASSERT_EQ(PopupManager::instance->OpenCount(), 1);
      EXPECT_EQ(Label("MessageText"), row.text);
      EXPECT_EQ(Label("OKButton"), row.ok);
      if (row.no) {
        EXPECT_EQ(Label("NoButton"), row.no);
      } else {
        EXPECT_EQ(world().Find(std::string(kMessage) + "/Holder/NoButton"), nullptr);
      }
      EXPECT_FALSE(levelPopup::instance->isOpen()) << "the message comes instead";

      const int orderIndex = Config::WorldOrderIndex();
      const int worldID = Config::WorldID();
      log.lines.clear();
      Seconds(0.5f);  // grown in
      ASSERT_TRUE(TapPath(std::string(kMessage) + "/Holder/" + button));
      Frames(2);  // a scene swaps at the start of the next frame
      const Effect effect = std::string(button) == "OKButton" ? row.okEffect : row.noEffect;
      switch (effect) {
        case Effect::Nothing:
        case Effect::StorePage:
          EXPECT_TRUE(loads.empty());
          EXPECT_EQ(Config::WorldOrderIndex(), orderIndex);
          EXPECT_FALSE(levelPopup::instance && levelPopup::instance->isOpen());
          EXPECT_FALSE(HomePanel::instance && HomePanel::instance->isLoadLevelStarted);
          break;
        case Effect::NextWorld:
          EXPECT_EQ(Config::WorldOrderIndex(), orderIndex + 1);
          EXPECT_EQ(loads, (std::map<int, int>{{Config::WorldID(), 1}}));
          EXPECT_NE(Config::WorldID(), worldID);
          break;
        case Effect::ReloadWorld:
          EXPECT_EQ(Config::WorldOrderIndex(), orderIndex);
          EXPECT_EQ(loads, (std::map<int, int>{{worldID, 1}}));
          break;
        case Effect::LevelPopup:
          EXPECT_TRUE(loads.empty());
          ASSERT_TRUE(levelPopup::instance);
          EXPECT_TRUE(levelPopup::instance->isOpen());
          EXPECT_EQ(levelPopup::instance->LevelText->text(), "LEVEL 2");
          break;
      }
      EXPECT_EQ(StorePageOpened(), effect == Effect::StorePage);
      Seconds(0.3f);
      EXPECT_EQ(world().Find(kMessage), nullptr) << "each button closes the message";
    }
  }
}

// The texts' colour tag and inline sprites draw as the accent and as the icons, not as tags.
TEST_F(MessageTable, TheRateRequestShowsFiveStarsUnderAnAccentTitle) {
  FreshRun();
  Raise(Raiser::RateLevelReached);
  engine::GameObject* object = world().Find(std::string(kMessage) + "/Holder/MessageText");
  ASSERT_NE(object, nullptr);
  const glm::vec4 accent{0xD9 / 255.0f, 0xCA / 255.0f, 0x1C / 255.0f, 1.0f};
  int stars = 0;
  std::string title;
  const auto& layout = object->GetComponent<engine::Text>()->layout();
  for (const auto& item : layout.items()) {
    if (item.sprite) {
      stars += item.sprite->name() == "Star";
      EXPECT_EQ(item.line, 1) << "the stars sit under the title";
    } else if (glm::all(glm::lessThan(glm::abs(item.color - accent), glm::vec4(0.01f)))) {
      title += static_cast<char>(item.codepoint);
    }
  }
  EXPECT_EQ(stars, 5);
  EXPECT_EQ(title, "RATE US");
}

}  // namespace
