// The board's placement rules as plain logic: may a piece lie at an anchor, and writing it into
// or lifting it out of the fill matrix.
#pragma once

#include "puzzle/Cell.h"
#include "puzzle/CellMatrix.h"

class PlacementRules {
 public:
  PlacementRules() = delete;

  struct DropCheck {
    bool possible = false;
    // Per piece cell: 1 where the block shows the active colour, 0 the unable one. Holes and
    // blocks off the board stay active; a block on a used or unfit cell does not.
    CellMatrix activeColour;
  };

  // A drop is possible exactly when every solid block (code 1 or more) lands inside the board
  // on a free cell (fill below 1) of type standart or necessary. Holes may lie anywhere.
  static DropCheck CheckDrop(const CellMatrix& piece, Cell anchor, const CellMatrix& boardTypes,
                             const CellMatrix& boardFillMatrix);
  static bool CanDrop(const CellMatrix& piece, Cell anchor, const CellMatrix& boardTypes,
                      const CellMatrix& boardFillMatrix) {
    return CheckDrop(piece, anchor, boardTypes, boardFillMatrix).possible;
  }

  // Writes the piece's codes under its solid blocks; lifting sets those cells back to 0.
  // Blocks that would fall off the matrix are skipped, so a bad call never writes outside it.
  static void Place(const CellMatrix& piece, Cell anchor, CellMatrix& boardFillMatrix);
  static void Lift(const CellMatrix& piece, Cell anchor, CellMatrix& boardFillMatrix);

  // A fresh fill matrix for a board: 0 everywhere but 1 at the end cell and the start cell.
  static CellMatrix EmptyFill(Cell boardSize, Cell startPoint, Cell endPoint);
};
