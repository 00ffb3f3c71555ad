// "GO TO WORLD" on the unlock message opens the new world through the curtain: the board's scene
// stays while the screen goes black, and the new world comes half a second later.
#include <gtest/gtest.h>

#include <string>

#include "board/BoardScene.h"
#include "content/popups/LevelPopupBuilder.h"
#include "content/popups/PopupManagerBuilder.h"
#include "content/startup/SceneChangerBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "services/Config.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/SceneChanger.h"

namespace {

class GoToWorld : public boardtest::BoardScene {
 protected:
  // The kept popups, the level popup on a world canvas, the curtain, and an empty scene for
  // every world.
  void BuildPopupsAndCurtain() {
    content::BuildPopupManager(world());
    engine::GameObject& canvas = world().CreateGameObject("Canvas");
    auto& rect = canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
    content::BuildLevelPopup(world(), rect);
    content::BuildSceneChanger(world());
    for (const auto& [id, name] : Config::world_scenes) world().RegisterScene(id, name, [] {});
    Frames(1);
  }
  void Tap(engine::GameObject& button) {
    const engine::Rect r = button.GetComponent<engine::RectTransform>()->screenRect();
    const glm::vec2 at(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    Down(at);
    Up(at);
  }
};

TEST_F(GoToWorld, TheUnlockedWorldOpensThroughTheCurtain) {
  Config::unlockWorldValues = {0, 2, 300, 500, 700};  // passing level 2 opens the second world
  Build();
  BuildPopupsAndCurtain();
  Play(2);
  Drag(Piece(0), {{1, 0}});  // solves level 2
  auto popups = PopupManager::instance->gameObject().GetComponentsInChildren<MessagePopup>();
  ASSERT_FALSE(popups.empty());
  Seconds(0.5f);
  Tap(*popups.front()->OKButtonObject);
  ASSERT_EQ(Config::WorldOrderIndex(), 1);
  const int worldID = Config::WorldID();
  EXPECT_TRUE(SceneChanger::instance->IsBusy()) << "the curtain falls first";
  Seconds(0.4f);
  EXPECT_NE(world().activeScene().buildIndex, worldID) << "the board stays under the curtain";
  Seconds(0.2f);
  EXPECT_EQ(world().activeScene().buildIndex, worldID);
  Seconds(0.6f);
  EXPECT_FALSE(SceneChanger::instance->IsBusy());
}

}  // namespace
