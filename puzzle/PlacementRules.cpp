// The drop rule and the fill writes of a dropped or lifted piece.
#include "puzzle/PlacementRules.h"

#include "levels/BoardTypes.h"

PlacementRules::DropCheck PlacementRules::CheckDrop(const CellMatrix& piece, Cell anchor,
                                                    const CellMatrix& boardTypes,
                                                    const CellMatrix& boardFillMatrix) {
  DropCheck check{true, CellMatrix(piece.Width(), piece.Height(), 1)};
  for (std::int32_t i = 0; i < piece.Width(); ++i) {
    for (std::int32_t j = 0; j < piece.Height(); ++j) {
      if (piece(i, j) < 1) continue;
      const Cell c = anchor + Cell{i, j};
      if (!boardTypes.Contains(c) || !boardFillMatrix.Contains(c)) {
        check.possible = false;  // off the board: refused, but the block keeps its colour
        continue;
      }
      const std::int32_t type = boardTypes[c];
      const bool typeOk = type == BoardTypes::standart || type == BoardTypes::necessary;
      const bool free = boardFillMatrix[c] < 1;
      check.possible = check.possible && typeOk && free;
      check.activeColour(i, j) = typeOk && free ? 1 : 0;
    }
  }
  return check;
}

void PlacementRules::Place(const CellMatrix& piece, Cell anchor, CellMatrix& boardFillMatrix) {
  for (std::int32_t i = 0; i < piece.Width(); ++i) {
    for (std::int32_t j = 0; j < piece.Height(); ++j) {
      const Cell c = anchor + Cell{i, j};
      if (piece(i, j) >= 1 && boardFillMatrix.Contains(c)) boardFillMatrix[c] = piece(i, j);
    }
  }
}

void PlacementRules::Lift(const CellMatrix& piece, Cell anchor, CellMatrix& boardFillMatrix) {
  for (std::int32_t i = 0; i < piece.Width(); ++i) {
    for (std::int32_t j = 0; j < piece.Height(); ++j) {
      const Cell c = anchor + Cell{i, j};
      if (piece(i, j) >= 1 && boardFillMatrix.Contains(c)) boardFillMatrix[c] = 0;
    }
  }
}

CellMatrix PlacementRules::EmptyFill(Cell boardSize, Cell startPoint, Cell endPoint) {
  CellMatrix fill(boardSize.x, boardSize.y, 0);
  if (fill.Contains(endPoint)) fill[endPoint] = 1;
  if (fill.Contains(startPoint)) fill[startPoint] = 1;
  return fill;
}
