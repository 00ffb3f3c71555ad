// Wires a world's board manager to its menus: the home panel, the progress bar, the in-game
// buttons and the popups, each found when the board calls, so a menu made later or gone
// already is simply not told.
#pragma once

class BoardManager;

namespace content {

void WireBoardUi(BoardManager& board);

}  // namespace content
