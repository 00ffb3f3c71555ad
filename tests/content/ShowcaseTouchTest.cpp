// Touches through the real input path of the showcase scene: queued pointer events become this
// frame's touches, the UI takes those that land on its button (and clicks it), and those on the
// 3D view stay the game's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/Scenes.h"
#include "engine/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineSystems.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

class ShowcaseTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Set(360, 640);
    AddEngineSystems(world, nullptr);
    content::RegisterScenes(world);
    world.LoadScene("showcase");
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60.0f);  // the panel has faded in
  }
  void TearDown() override { Screen::Set(1080, 1920); }

  // A tap: down in one frame, up in the next, as a finger gives them.
  void Tap(glm::vec2 at, bool& takenByUi) {
    Input::QueuePointerDown(0, at);
    world.Frame(1.0f / 60.0f);
    takenByUi = UiSystem::Get().IsPointerOverUI(0);
    Input::QueuePointerUp(0, at);
    world.Frame(1.0f / 60.0f);
    world.Frame(1.0f / 60.0f);
  }
  int Presses() const {
    const auto texts = log.Texts(LogType::Log);
    return static_cast<int>(std::count(texts.begin(), texts.end(), "showcase: Play pressed"));
  }

  LogCapture log;  // before the engine: its teardown still logs
  Engine world;
};

}  // namespace

TEST_F(ShowcaseTouch, ATapOnTheButtonClicksItAndIsTakenByTheUi) {
  GameObject* button = GameObject::Find("Canvas/Panel/PlayButton");
  ASSERT_NE(button, nullptr);
  const Rect r = button->GetComponent<RectTransform>()->screenRect();
  bool taken = false;
  Tap({r.x + r.width / 2, r.y + r.height / 2}, taken);
  EXPECT_TRUE(taken);
  EXPECT_EQ(Presses(), 1);
}

TEST_F(ShowcaseTouch, ATapOnTheBoardIsLeftToTheGame) {
  bool taken = true;
  Tap({180.0f, 420.0f}, taken);  // the upper half shows the board, no UI
  EXPECT_FALSE(taken);
  EXPECT_EQ(Presses(), 0);
}

TEST_F(ShowcaseTouch, PressingOnTheButtonAndReleasingOffItIsNoClick) {
  GameObject* button = GameObject::Find("Canvas/Panel/PlayButton");
  ASSERT_NE(button, nullptr);
  const Rect r = button->GetComponent<RectTransform>()->screenRect();
  Input::QueuePointerDown(0, {r.x + r.width / 2, r.y + r.height / 2});
  world.Frame(1.0f / 60.0f);
  Input::QueuePointerMove(0, {180.0f, 420.0f});
  world.Frame(1.0f / 60.0f);
  Input::QueuePointerUp(0, {180.0f, 420.0f});
  world.Frame(1.0f / 60.0f);
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(Presses(), 0);
}
