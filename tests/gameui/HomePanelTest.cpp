// The home panel through taps: its level label and button fade, Play on a completed world, the
// world-completed message's two ways on, and Play building the saved level in a world scene.
#include <gtest/gtest.h>

#include <string>

#include "content/home/HomePanelBuilder.h"
#include "content/popups/LevelPopupBuilder.h"
#include "content/popups/PopupManagerBuilder.h"
#include "content/Scenes.h"
#include "engine/ui/Text.h"
#include "gameui/GameUiTestSupport.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "services/Config.h"
#include "services/SaveManager.h"
#include "ui/HomePanel.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/levelPopup.h"

namespace {

using gameui::kPlay;
using gameui::kMessage;


class HomePanelTest : public gameui::GameUiTest {
 protected:
  void SetUp() override {
    levels = &MakeLevels();
    content::BuildPopupManager(world());
    lastLevel = levels->LevelCount(Config::WorldOrderIndex()) - 1;
    ASSERT_GT(lastLevel, 2);
  }

  // Every world scene as a canvas with the home panel and the level popup, nothing else.
  void RegisterPanelScenes() {
    for (const auto& [id, name] : Config::world_scenes) {
      world().RegisterScene(id, name, [this] {
        engine::RectTransform& canvas = MakeCanvas();
        content::BuildHomePanel(world(), canvas);
        content::BuildLevelPopup(world(), canvas);
      });
    }
  }
  void LoadWorld() {
    ASSERT_TRUE(world().LoadScene(Config::WorldID()));
    Frames(2);
    ASSERT_TRUE(HomePanel::instance);
  }
  std::string MessageText() const {
    const std::string path = std::string(kMessage) + "/Holder/MessageText";
    engine::GameObject* object = engineInstance->Find(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }

  LevelManager* levels = nullptr;
  int lastLevel = 0;
};

TEST_F(HomePanelTest, ShowsTheSavedLevelAndFadesPlayInSlowerTheFirstTimeInARun) {
  SaveManager::SetLevel(Config::WorldOrderIndex(), 7);
  RegisterPanelScenes();
  LoadWorld();
  EXPECT_EQ(HomePanel::instance->PlayButtonText->text(), "LEVEL 7");
  EXPECT_EQ(world().Find(kPlay), nullptr) << "hidden until the home board is built";

  struct Case {
    float stillHiddenAt;  // s after ShowButtons
    float fullAt;
  };
  // The first fade of a run waits 2.3 s and takes 1 s; later ones wait 0.5 s and take 2 s.
  const Case cases[] = {{2.25f, 3.4f}, {0.45f, 2.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fullAt);
    HomePanel::instance->ShowButtons();
    Seconds(c.stillHiddenAt);
    EXPECT_EQ(world().Find(kPlay), nullptr);
    Seconds(c.fullAt - c.stillHiddenAt);
    EXPECT_NE(world().Find(kPlay), nullptr);
    EXPECT_FLOAT_EQ(GroupAlpha(HomePanel::instance->buttons.get()), 1.0f);
  }
}

TEST_F(HomePanelTest, PlayOnACompletedWorldShowsTheMessageAndStartsNothing) {
  struct Case {
    int saved;
    bool marked;     // the world's last level was passed
    bool completed;  // what Play says
  };
  // The last level saved is still to be played until it has been passed.
  const Case cases[] = {{lastLevel - 1, false, false},
                        {lastLevel, false, false},
                        {lastLevel, true, true},
                        {lastLevel + 1, false, true}};
  RegisterPanelScenes();
  for (const Case& c : cases) {
    SCOPED_TRACE("saved level " + std::to_string(c.saved) + (c.marked ? ", passed" : ""));
    SaveManager::SetLevel(Config::WorldOrderIndex(), c.saved);
    SaveManager::SetWorldCompleted(Config::WorldOrderIndex(), c.marked);
    LoadWorld();
    HomePanel::instance->ShowButtons();
    Seconds(3.5f);
    ASSERT_TRUE(Tap(kPlay));
    EXPECT_EQ(HomePanel::instance->isLoadLevelStarted, !c.completed);
    EXPECT_EQ(HomePanel::instance->isBusy, !c.completed);
    EXPECT_EQ(PopupManager::instance->OpenCount(), c.completed ? 1 : 0);
    if (c.completed) {
      EXPECT_EQ(MessageText(), "This World Completed!");
      EXPECT_EQ(world().Find(std::string(kMessage) + "/Holder/NoButton"), nullptr);
      Seconds(0.5f);
      ASSERT_TRUE(Tap(std::string(kMessage) + "/Holder/OKButton"));
      Seconds(0.5f);
      EXPECT_NE(world().Find(kPlay), nullptr) << "the home screen stays as it was";
    }
  }
}

TEST_F(HomePanelTest, WorldCompletedGoesToTheNextWorldOrBackToThisWorldsHome) {
  struct Case {
    const char* button;
    int orderIndexAfter;
  };
  // The default order holds world 2 at index 0 and world 1 at index 1.
  const Case cases[] = {{"OKButton", 1}, {"NoButton", 0}};
  RegisterPanelScenes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Config::WorldOrderIndex(0);
    LoadWorld();
    const engine::Ref<HomePanel> before = HomePanel::instance;
    const int last = levels->LevelCount(0) - 1;
    levelPopup::instance->OpenPopup(last, 2.5f);
    Seconds(0.5f);
    ASSERT_TRUE(Tap(std::string(kMessage) + "/Holder/" + c.button));
    Frames(2);  // the scene swaps at the start of the next frame
    EXPECT_EQ(Config::WorldOrderIndex(), c.orderIndexAfter);
    EXPECT_EQ(world().activeScene().buildIndex, Config::WorldID());
    ASSERT_TRUE(HomePanel::instance);
    EXPECT_FALSE(before) << "a fresh scene with its own panel";
    EXPECT_NE(world().Find(kMessage), nullptr) << "the closing message came along";
    Seconds(0.3f);
    EXPECT_EQ(world().Find(kMessage), nullptr);
  }
}

TEST_F(HomePanelTest, PlayBuildsTheSavedLevelWalksOnToItAndFramesIt) {
  constexpr int kSaved = 3;
  SaveManager::SetLevel(Config::WorldOrderIndex(), kSaved);
  content::RegisterScenes(world());
  LoadWorld();
  Seconds(3.5f);  // the home board is built and Play has faded in
  ASSERT_TRUE(Tap(kPlay));
  EXPECT_TRUE(HomePanel::instance->isLoadLevelStarted);

  // The character walks off the home board onto the new one; the camera then flies there.
  CameraManager* camera = CameraManager::instance.get();
  ASSERT_NE(camera, nullptr);
  for (int frame = 0; frame < 60 * 30 && !camera->isCameraOnTheNewLevel; ++frame) Frames(1);
  EXPECT_TRUE(camera->isCameraOnTheNewLevel);
  EXPECT_EQ(LevelManager::instance->levelID, kSaved);
  const CellMatrix& board = LevelManager::instance->GetLevelBoardType(kSaved);
  EXPECT_EQ(BoardManager::instance->boardSize.x, board.Width());
  EXPECT_EQ(BoardManager::instance->boardSize.y, board.Height());
  EXPECT_FALSE(HomePanel::instance->isBusy);
  EXPECT_FALSE(HomePanel::instance->BackgroundPanel->activeSelf()) << "the panel faded away";
  EXPECT_EQ(SaveManager::GetLevel(Config::WorldOrderIndex()), kSaved);
}

}  // namespace
