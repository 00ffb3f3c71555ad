// Hints: where the next piece belongs, shown as a hint ghost on the board, with a ghost board
// recording which hint block lies on each cell so that a real block covering the cell hides it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "puzzle/Cell.h"
#include "scene/ObjectMatrix.h"

class BlockGroup;

class HintManager : public engine::Component {
 public:
  static engine::Ref<HintManager> instance;

  // The hint ghosts of the current board in the order shown: entry k is the ghost of piece k.
  std::vector<engine::Ref<engine::GameObject>> hintObjectList;
  std::int32_t currentHintCount = 0;  // hints shown on the current board
  // The hint-ghost block lying on each board cell, or none; the board's size.
  ObjectMatrix fakeBlockMatrix;
  // A hint was asked for (shown or not) since the in-game buttons last armed their reminder.
  bool hintUsed = false;
  // Hints granted while the pieces were locked (a board still rising), shown as they unlock:
  // a hint paid for with a video is never lost. A new board or a solved one drops them.
  std::int32_t pendingHints = 0;

  void Awake() override;
  void Start() override;
  // Shows the hints that waited for the pieces to unlock.
  void Update() override;

  // Forgets every hint of the board: the ghosts go and the ghost board is emptied.
  void ResetHints();
  // The next piece's hint ghost at its solution anchor; the pieces in its way fly home. While
  // the board is being completed, and once every piece is hinted, only marks the request in
  // `hintUsed`; while the pieces are locked the hint waits in `pendingHints` for them.
  void ShowHint();
  // Records a hint ghost lying with its anchor on `pos` and sends home the placed pieces on its
  // cells. Cells off the board are skipped.
  void MoveToFakeBoard(BlockGroup& blockGroup, Cell pos);
  // Shows / hides hint ghost `index` (a piece key), when there is one.
  void FadeOnHint(int index);
  void FadeOffHint(int index);
  // Shows / hides the hint block recorded at a board cell, when there is one.
  void FadeOnFakeBlock(Cell pos);
  void FadeOffFakeBlock(Cell pos);
};
