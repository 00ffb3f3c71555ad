// Wires the world scene's objects to the screens they reach: the scene's objects know nothing
// of the UI, the hooks set here call it.
#pragma once

class BlockGroupsManager;
class BoardManager;
class CameraManager;
class NecessaryObject;

namespace content {

// The board tells the home panel, the progress bar, the in-game buttons and the popups.
void WireBoardHooks(BoardManager& board);
// A drag stops the drag tutorial; a tutorial level's rise shows it.
void WirePieceHooks(BlockGroupsManager& pieces);
// An arrival asks for a rating at its level and restarts the hint reminder.
void WireCameraHooks(CameraManager& camera);
// A taken collectible pays the player's gold.
void WireCollectibleHooks(NecessaryObject& collectible);

}  // namespace content
