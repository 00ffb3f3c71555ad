// Hints in piece order, one a request: the hint ghost laid on the piece's solution anchor, the
// ghost board that lets real blocks hide the hint blocks they cover, and the pieces sent home
// out of a hint's way.
#include "scene/HintManager.h"

#include <algorithm>
#include <cstddef>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "levels/Join.h"
#include "levels/LevelManager.h"
#include "scene/Block.h"
#include "scene/BlockGroup.h"
#include "scene/BlockGroupsManager.h"
#include "scene/BoardManager.h"
#include "services/Config.h"

engine::Ref<HintManager> HintManager::instance;

namespace {

// The pieces are locked while a level's intro runs and once it is solved.
bool PiecesLocked(const BlockGroupsManager& manager) {
  for (std::size_t q = 0; q < manager.waitingBlockGroups.size(); ++q) {
    if (const BlockGroup* piece = manager.Group(q); piece && piece->isUnmovable) return true;
  }
  return false;
}

// Where the anchor cell lies, at height 0: its cell object, or (an anchor under a hole may lie
// off the board) the place the cell would have under the level holder.
glm::vec3 AnchorPoint(const BoardManager& board, Cell anchor) {
  glm::vec3 point(static_cast<float>(anchor.x), 0.0f, static_cast<float>(anchor.y));
  if (engine::GameObject* cell = board.boardObjectMatrix.At(anchor)) {
    point = cell->transform().position();
  } else if (board.levelHolder) {
    point = board.levelHolder->transform().TransformPoint(point);
  }
  point.y = 0.0f;
  return point;
}

void SetActiveIfAny(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void HintManager::Awake() { engine::ClaimInstance(instance, this); }

void HintManager::Start() {
  // A duplicate on its way out keeps its hands off the live one's board.
  if (instance.get() == this) ResetHints();
}

void HintManager::Update() {
  if (pendingHints <= 0 || instance.get() != this) return;
  if (Config::isGameBusy) {
    pendingHints = 0;  // the level was solved meanwhile: nothing is left to hint
    return;
  }
  const BlockGroupsManager* manager = BlockGroupsManager::instance.get();
  if (!manager || PiecesLocked(*manager)) return;
  const std::int32_t waiting = pendingHints;
  pendingHints = 0;
  for (std::int32_t k = 0; k < waiting; ++k) ShowHint();
}

void HintManager::ResetHints() {
  currentHintCount = 0;
  pendingHints = 0;
  for (const auto& ghost : hintObjectList) {
    if (ghost) engine().Destroy(*ghost);
  }
  hintObjectList.clear();
  const Cell size = BoardManager::instance ? BoardManager::instance->boardSize : Cell{0, 0};
  fakeBlockMatrix = ObjectMatrix(size.x, size.y);
}

void HintManager::ShowHint() {
  hintUsed = true;
  // A board being completed takes no hint: pulling its pieces off would undo the player.
  if (Config::isGameBusy) return;
  // Locked pieces are still rising: the hint waits for them and shows as they unlock.
  BlockGroupsManager* manager = BlockGroupsManager::instance.get();
  if (manager && PiecesLocked(*manager)) {
    ++pendingHints;
    return;
  }
  BoardManager* board = BoardManager::instance.get();
  const LevelManager* levels = LevelManager::instance.get();
  if (!manager || !board || !levels) return;

  const int levelID = levels->levelID;
  const std::vector<Cell>& anchors = levels->GetLevelPaths(levelID);
  const std::size_t pieces = manager->waitingBlockGroups.size();
  const std::size_t hints = std::min(anchors.size(), pieces);
  const auto k = static_cast<std::size_t>(std::max(currentHintCount, 0));
  if (k >= hints) {
    if (k < anchors.size()) {
      engine::Log::Warning(Join("HintManager::ShowHint: level ", levelID, " has ",
                                anchors.size(), " solution anchors for ", pieces,
                                " pieces; the extra anchors are not hinted"));
    }
    return;
  }
  const Cell anchor = anchors[k];
  const auto index = static_cast<std::int32_t>(k);

  engine::GameObject* ghost = manager->CreateFakeBlockGroup(index, true);
  BlockGroup* fake = ghost ? ghost->GetComponent<BlockGroup>() : nullptr;
  // The entry stays even without a ghost, so entry k is still piece k's and the next request
  // moves on to the next piece.
  hintObjectList.emplace_back(ghost);
  if (fake) {
    fake->waitPointIndex = index;
    fake->SendToBoardPosition(AnchorPoint(*board, anchor));
    MoveToFakeBoard(*fake, anchor);
  }

  // A piece under the finger stays there; its drop or return settles it.
  if (BlockGroup* piece = manager->Group(k); piece && !piece->isThisDragging) {
    piece->GotoFirstPosition();
  }
  ++currentHintCount;
}

void HintManager::MoveToFakeBoard(BlockGroup& blockGroup, Cell pos) {
  const BoardManager* board = BoardManager::instance.get();
  int offBoard = 0;
  for (std::int32_t i = 0; i < blockGroup.size.x; ++i) {
    for (std::int32_t j = 0; j < blockGroup.size.y; ++j) {
      if (blockGroup.blockTypeMatrix(i, j) < 1) continue;
      const Cell c = pos + Cell{i, j};
      if (!fakeBlockMatrix.Contains(c)) {
        ++offBoard;
        continue;
      }
      fakeBlockMatrix.Set(c, blockGroup.BlockObject(i, j));
      engine::GameObject* covering = board ? board->boardBlockMatrix.At(c) : nullptr;
      const Block* block = covering ? covering->GetComponent<Block>() : nullptr;
      // Start and end objects are no piece's.
      BlockGroup* piece = block ? block->blockGroup.get() : nullptr;
      if (piece && !piece->isFake && piece->onBoard && !piece->isThisDragging) {
        piece->GotoFirstPosition();
      }
    }
  }
  if (offBoard > 0) {
    engine::Log::Warning(Join("HintManager::MoveToFakeBoard: ", offBoard, " block(s) of hint ",
                              blockGroup.waitPointIndex, " at ", pos.x, "x", pos.y,
                              " lie off the ", fakeBlockMatrix.Width(), " x ",
                              fakeBlockMatrix.Height(), " board"));
  }
}

void HintManager::FadeOnHint(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= hintObjectList.size()) return;
  SetActiveIfAny(hintObjectList[static_cast<std::size_t>(index)].get(), true);
}

void HintManager::FadeOffHint(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= hintObjectList.size()) return;
  SetActiveIfAny(hintObjectList[static_cast<std::size_t>(index)].get(), false);
}

void HintManager::FadeOnFakeBlock(Cell pos) { SetActiveIfAny(fakeBlockMatrix.At(pos), true); }

void HintManager::FadeOffFakeBlock(Cell pos) { SetActiveIfAny(fakeBlockMatrix.At(pos), false); }
