// The current level's pieces: making them, laying them out in the waiting area without touching,
// locking and unlocking them, turning raw touches into drags, ghosts, and the previous pieces.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "puzzle/Cell.h"

class BlockGroup;

// The one drag of the first finger: a press lifts a piece (off the board when it lay there), the
// piece follows the finger, and the release drops it, onto the board when its anchor found a
// legal cell, else home. Lifting and dropping last for the call that runs them (the board's
// evaluation runs inside them), dragging for as long as the finger stays down.
enum class DragPhase {
  idle,      // no piece under the finger
  lifting,   // a press took the piece: it comes off the board and goes under the finger
  dragging,  // the piece follows the finger
  dropping,  // the finger let go: the piece goes onto the board or home
};

class BlockGroupsManager : public engine::Component {
 public:
  static engine::Ref<BlockGroupsManager> instance;

  engine::Template blockGroupPrefap;                     // designer-set piece template
  std::vector<engine::Ref<engine::Transform>> waitPoints;  // designer-set, one per piece slot
  std::vector<engine::Ref<engine::GameObject>> waitingBlockGroups;  // index = piece key
  std::shared_ptr<engine::Material> hintObjectMaterial;  // designer-set
  std::shared_ptr<engine::Material> glowObjectMaterial;  // designer-set
  // The waiting board, [row k][column l]: manager-local (x, z) of a piece's cell (0, 0).
  std::vector<std::vector<glm::vec2>> waitBoardPos;
  std::vector<std::vector<bool>> waitFillBoard;
  Cell boardSize;
  std::vector<engine::Ref<engine::GameObject>> testCubes;
  bool createTestCube = false;
  std::vector<engine::Ref<engine::GameObject>> previousBlockGroups;
  engine::Ref<engine::GameObject> TouchTrigger;
  bool isThereDragObj = false;  // dragPhase() is not idle; written only with the phase
  static constexpr float touchTriggerMaxSize = 6.0f;
  float touchTriggerSize = 1.0f;
  bool wayRight = true;  // never reset between levels

  static constexpr int kWaitRows = 20;

  // What the pieces reach in the drag tutorial, set by the scene's wiring; unset, nothing.
  struct TutorialHooks {
    std::function<void()> stop;             // the player took or dropped a piece
    std::function<void(float delay)> show;  // a tutorial level rises: show it once, after delay
  };
  TutorialHooks tutorial;

  void Awake() override;
  void Update() override;

  void CreateBlockGroupObjects(int levelID);
  static std::vector<std::int32_t> SortWaitingGroups(
      const std::vector<engine::Ref<engine::GameObject>>& waitingGroups);
  void SetPosition();
  void CreateWaitBoard();
  void FindAndSendToEmptyPlace(BlockGroup& blockGroup);
  bool isFitBoardPos(Cell boardPos, const BlockGroup& blockGroup, Cell blockSize) const;
  void FillBoardForBlockGroup(Cell boardPos, const BlockGroup& blockGroup, Cell blockSize);
  void SendToBoardPosition(glm::vec2 pos, engine::Transform& waitPoint, Cell blockSize);
  engine::GameObject* CreateFakeBlockGroup(std::int32_t index, bool isHint = true);
  int ConnecttedGroupCountWithStart() const;
  void resetBlockGroupConnections();
  void DestroyPreviousBlockGroups();
  void MoveUpBlockGroups(float duration = 1.0f, float delay = 0.0f);
  void setBlockGroupsToUnmovable();
  engine::Routine setBlockGroupsToMovable(float delay);

  // The piece component of a current piece, or null.
  BlockGroup* Group(std::size_t index) const;

  // The drag and the flights home. A flight is not part of the drag: while one piece flies
  // home the finger may take another, and several fly at once after a restart or a hint. The
  // pieces' isOnDrag, isThisDragging and isBusy and this manager's isThereDragObj are reads of
  // these, written only here.
  DragPhase dragPhase() const { return dragPhase_; }
  BlockGroup* draggedPiece() const { return dragged_.get(); }
  bool isFlyingHome(const BlockGroup& piece) const;
  // The press took `piece` (its own checks passed): the drag begins with its lift.
  void BeginDrag(BlockGroup& piece);
  // The held piece moves on to `phase` (dragging once lifted, dropping at the release).
  void SetDragPhase(DragPhase phase);
  // The drag is over; the piece it held is free again.
  void EndDrag();
  void SetFlyingHome(BlockGroup& piece, bool flying);

 private:
  // The finger that pressed was lifted.
  void ReleaseDrag();
  bool IsCurrent(const BlockGroup& piece) const;
  // The one place the pieces' drag and flight flags are written.
  void SyncFlags(BlockGroup& piece) const;

  DragPhase dragPhase_ = DragPhase::idle;
  engine::Ref<BlockGroup> dragged_;  // the held piece while the phase is not idle
  std::vector<engine::Ref<BlockGroup>> flyingHome_;
};
