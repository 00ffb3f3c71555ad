// One cell of a piece: the anchor block asks the board about each cell it enters and withdraws
// the drop when it leaves the board; every block shows whether its cell can take it.
#include "scene/Block.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "scene/BlockGroup.h"
#include "scene/BoardBlock.h"
#include "scene/BoardManager.h"
#include "scene/LineDrawer.h"
#include "scene/ThemeManager.h"
#include "services/Config.h"

namespace {

// Null is accepted, so callers can pass a hole's missing topObject or an unset innerPoint without
// testing it first.
void PaintBlockPart(engine::GameObject* object, const glm::vec4& colour) {
  if (!object) return;
  for (auto* renderer : object->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    renderer->material().color = colour;
  }
}

}  // namespace

// Needs the block to sit under its piece already; BlockGroup::CreateBlocks ensures this by
// instantiating it directly below the parent.
void Block::Awake() {
  blockGroup = gameObject().GetComponentInParent<BlockGroup>();
  boxcollider = GetComponent<engine::BoxCollider>();
  PaintBlockPart(topObject.get(), ThemeManager::GetTopBlockColor());
}

// One block speaks for the whole piece: the entered cell becomes the position of piece cell (0,
// 0), and the board manager works out the rest from it.
void Block::OnTriggerEnter(engine::Collider& other) {
  if (!isBase) return;
  BlockGroup* group = blockGroup.get();
  if (!group || group->isFake || group->onBoard) return;
  if (!other.gameObject().CompareTag("BoardObject")) return;
  BoardBlock* cell = other.gameObject().GetComponent<BoardBlock>();
  if (!cell || !BoardManager::instance) return;
  BoardManager::instance->CheckDropIsPossible(*group, cell->positionOnBoard.x,
                                              cell->positionOnBoard.y);
}

// Reacts to the "Board" tag rather than a cell's "BoardObject", so moving from one cell to the
// next does not cancel the drop.
void Block::OnTriggerExit(engine::Collider& other) {
  if (!isBase) return;
  BlockGroup* group = blockGroup.get();
  if (!group || group->isFake) return;
  if (!other.gameObject().CompareTag("Board")) return;
  // With this cleared, a release sends the piece home instead of using the last
  // availablePositionOnBoard.
  group->isDropAvailable = false;
  if (BoardManager::instance) BoardManager::instance->ClearGlow();
  // The blocks come first because the side colours are chosen from each block's isUnable, which
  // this call resets.
  group->changeBlockObjectsToActiveColor();
  group->changeUnableBlocksSideColor();
}

void Block::changeColliderSizeOnboard() {
  if (!boxcollider) return;
  boxcollider->SetEnabled(true);
  boxcollider->size = Config::blockColliderOnboardSize;
}

void Block::changeColliderSizeOnAir() {
  if (!boxcollider) return;
  // Off the board only the anchor block keeps its collider on.
  boxcollider->SetEnabled(isBase);
  boxcollider->size = Config::blockColliderOnAirSize;
}

void Block::changeToUnableColor() {
  // On an early return isUnable keeps its old value, so the side bridges see no change either.
  if (!topObject || !Config::UnableBlockColorOn()) return;
  isUnable = true;
  const glm::vec4 colour = ThemeManager::GetUnableBlockColor();
  PaintBlockPart(topObject.get(), colour);
  if (auto* lines = GetComponent<LineDrawer>()) PaintBlockPart(lines->innerPoint.get(), colour);
}

void Block::changeToActiveColor() {
  if (!topObject || !Config::UnableBlockColorOn()) return;
  isUnable = false;
  PaintBlockPart(topObject.get(), ThemeManager::GetTopBlockColor());
  if (auto* lines = GetComponent<LineDrawer>()) {
    PaintBlockPart(lines->innerPoint.get(), ThemeManager::GetInnerBaseColor());
  }
}
