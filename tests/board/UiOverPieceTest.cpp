// A finger that comes down on a button lying over a waiting piece presses the button and never
// picks the piece up; without the button the same finger drags the piece as before.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestFixture.h"
#include "scene/BlockGroup.h"
#include "scene/BlockGroupsManager.h"
#include "scene/CameraManager.h"
#include "services/Config.h"
#include "ui/HomePanel.h"

namespace {

class UiOverPiece : public GameTest {
 protected:
  UiOverPiece() {
    engine::AddEngineSystems(*engineInstance, nullptr);
    content::RegisterScenes(*engineInstance);
    engineInstance->LoadScene("ForestScene");
    Frames(2);
    HomePanel::instance->PlayButton();
    for (int frame = 0; frame < 60 * 30 && !Playable(); ++frame) Frames(1);
  }

  static bool Playable() {
    if (Config::isGameBusy || !BlockGroupsManager::instance) return false;
    if (CameraManager::instance && CameraManager::instance->isCameraSendToNewLevel) return false;
    const BlockGroup* piece = BlockGroupsManager::instance->Group(0);
    return piece && !piece->isUnmovable && !piece->isBusy;
  }

  glm::vec2 PieceOnScreen() const {
    const glm::vec3 s = CameraManager::instance->cam->WorldToScreenPoint(
        BlockGroupsManager::instance->Group(0)->transform().position());
    return {s.x, s.y};
  }

  // A small button centred on a screen point, on the world's canvas.
  engine::Button& ButtonAt(glm::vec2 point, int& clicks) {
    engine::GameObject* canvas = engineInstance->Find("Canvas");
    auto& rect = engine::RectTransform::Create("OverPiece", *canvas->GetComponent<engine::RectTransform>());
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetSizeDelta({120.0f, 120.0f});
    // The canvas is the 1080 x 1920 reference on the headless surface of the same size.
    rect.SetAnchoredPosition(point);
    rect.gameObject().AddComponent<engine::Image>();
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }
};

TEST_F(UiOverPiece, AButtonOverAPieceTakesTheTouchAndThePieceAloneStillDrags) {
  ASSERT_TRUE(Playable());
  const glm::vec2 piece = PieceOnScreen();
  int clicks = 0;
  engine::Button& button = ButtonAt(piece, clicks);
  Frames(1);

  engine::Input::QueuePointerDown(0, piece);
  Frames(3);
  EXPECT_FALSE(BlockGroupsManager::instance->Group(0)->isOnDrag) << "the button's touch";
  engine::Input::QueuePointerUp(0, piece);
  Frames(2);
  EXPECT_EQ(clicks, 1);

  // Without the button, the same finger picks the piece up.
  button.gameObject().SetActive(false);
  Frames(1);
  engine::Input::QueuePointerDown(0, piece);
  Frames(3);
  EXPECT_TRUE(BlockGroupsManager::instance->Group(0)->isOnDrag);
  engine::Input::QueuePointerUp(0, piece);
  Frames(2);
}

}  // namespace
