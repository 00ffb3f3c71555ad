// The board's hooks into the world's menus.
#include "content/world/BoardUi.h"

#include "scene/BoardManager.h"
#include "ui/ButtonsPanel.h"
#include "ui/HomePanel.h"
#include "ui/NewWorldPopup.h"
#include "ui/PathProgress.h"
#include "ui/levelPopup.h"

namespace content {

// Fills the board's hook table with callbacks that capture nothing, so none of them keeps the
// board or a menu alive. The board calls them as play moves on: one clears the menus for the start
// scene, another brings the progress bar and the in-game buttons in once the board has risen, and
// the rest report progress or open popups. Wiring again replaces the earlier callbacks.
void WireBoardUi(BoardManager& board) {
  BoardManager::UiHooks& ui = board.ui;
  ui.enterStartScene = [] {
    if (HomePanel::instance) HomePanel::instance->HideButtons();
    if (PathProgress::instance) PathProgress::instance->FadePathProgress(0.0f, 0.0f, 0.0f);
    if (ButtonsPanel::instance) ButtonsPanel::instance->HideButtonsPanel(0.0f, 0.0f);
    // The image is tested as well as the panel; its tint stays white and only its alpha drops,
    // 80/255 being about 0.31.
    if (HomePanel::instance && HomePanel::instance->backgroundImage) {
      HomePanel::instance->backgroundImage->SetColor({1.0f, 1.0f, 1.0f, 80.0f / 255.0f});
    }
  };
  ui.showHomeButtons = [] {
    if (HomePanel::instance) HomePanel::instance->ShowButtons();
  };
  ui.showProgress = [](int count, bool onlyLines) {
    if (PathProgress::instance) PathProgress::instance->GlowPoints(count, nullptr, onlyLines);
  };
  ui.glowProgressEnd = [] {
    if (PathProgress::instance) PathProgress::instance->GlowEndPoint();
  };
  // Open's result goes back to the board, so this hook must keep its return.
  ui.openNewWorldPopup = [](int levelID, int nextOrderIndex) {
    return NewWorldPopup::Open(levelID, nextOrderIndex);
  };
  ui.openLevelPopup = [](int levelID, float delay) {
    if (levelPopup::instance) levelPopup::instance->OpenPopup(levelID, delay);
  };
  ui.boardRisen = [](int necessaryCount, int levelID) {
    if (PathProgress* progress = PathProgress::instance.get()) {
      progress->CreatePoints(necessaryCount);
      progress->SetLevelText(levelID);
      progress->FadePathProgress(1.0f, 0.5f, 0.0f);
    }
    if (ButtonsPanel::instance) ButtonsPanel::instance->ShowButtonsPanel(1.0f, 0.0f);
  };
}

}  // namespace content
