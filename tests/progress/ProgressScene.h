// The progress tests' scene: the board tests' scene with a world canvas holding the game's
// in-game buttons and progress bar, and levels that show its fill (index: what it is for).
//  1  two necessary cells: 6 x 2, start 0x0, end 5x0, necessary 2x0 and 4x0; blocks A and B,
//     a row of two C; A 1x0, B 2x0, C 3x0 solve it
//  2  no necessary cells, four single blocks on 7 x 2, start 0x0, end 6x0 (never solved)
//  3  three necessary cells off the route's way: 4 x 2, start 0x0, end 3x0, one block
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "content/ingame/ButtonsPanelBuilder.h"
#include "content/progress/PathProgressBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/ButtonsPanel.h"
#include "ui/PathProgress.h"

namespace progresstest {

inline const char* const kLevels = R"({
  "w1": [
    {"i":201,"w":6,"h":2,"s":"0x0","e":"5x0","n":"2x0|4x0","b0":"1","b1":"1","b2":"1|1",
     "path":"1x0,2x0,3x0"},
    {"i":202,"w":7,"h":2,"s":"0x0","e":"6x0","b0":"1","b1":"1","b2":"1","b3":"1"},
    {"i":203,"w":4,"h":2,"s":"0x0","e":"3x0","n":"1x1|2x1|3x1","b0":"1"}
  ]
})";

class ProgressScene : public boardtest::BoardScene {
 protected:
  // The world canvas with the in-game buttons and the bar; made before the board so the home
  // board's start finds them, as in a world scene.
  void BuildBar() {
    engine::GameObject& canvasObject = world().CreateGameObject("Canvas");
    canvas = &canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
    buttons = content::BuildButtonsPanel(world(), *canvas).GetComponent<ButtonsPanel>();
    content::BuildPathProgress(world(), *canvas);
    bar = PathProgress::instance.get();
    ASSERT_NE(bar, nullptr);
  }
  void BuildAll() {
    BuildBar();
    Build(kLevels);
  }

  float Fill() { return bar->maskImage()->fillAmount(); }
  float Alpha() { return bar->alphaGroup()->alpha(); }
  float EndFill() { return bar->endPointMask->fillAmount(); }
  float ButtonsAlpha() { return buttons->GetComponent<engine::CanvasGroup>()->alpha(); }
  // A lift: the finger takes a placed piece and lets it go off the board, so it flies home.
  void Lift(BlockGroup& piece) {
    const glm::vec2 away{40.0f, 1880.0f};  // a screen corner far from every cell
    Down(OnPiece(piece));
    Move(away);
    Frames(2);
    Up(away);
  }

  engine::RectTransform* canvas = nullptr;  // not owned: the engine owns every object
  PathProgress* bar = nullptr;
  ButtonsPanel* buttons = nullptr;
};

}  // namespace progresstest
