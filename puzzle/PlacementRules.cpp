// The drop rule and the fill writes of a dropped or lifted piece.
#include "puzzle/PlacementRules.h"

#include <cstdint>
#include <optional>

#include "puzzle/BoardTypes.h"

namespace {

// The board cell under piece cell [i, j] with the anchor on `anchor`, or none when it lies off
// `matrix`. Summed in 64 bits, so an anchor at the ends of the range is simply off the board.
std::optional<Cell> Target(Cell anchor, std::int32_t i, std::int32_t j, const CellMatrix& matrix) {
  const std::int64_t x = std::int64_t(anchor.x) + i;
  const std::int64_t y = std::int64_t(anchor.y) + j;
  if (x < 0 || y < 0 || x >= matrix.Width() || y >= matrix.Height()) return std::nullopt;
  return Cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

}  // namespace

PlacementRules::DropCheck PlacementRules::CheckDrop(const CellMatrix& piece, Cell anchor,
                                                    const CellMatrix& boardTypes,
                                                    const CellMatrix& boardFillMatrix) {
  DropCheck check{true, CellMatrix(piece.Width(), piece.Height(), 1)};
  for (std::int32_t i = 0; i < piece.Width(); ++i) {
    for (std::int32_t j = 0; j < piece.Height(); ++j) {
      if (piece(i, j) < 1) continue;
      const std::optional<Cell> c = Target(anchor, i, j, boardTypes);
      if (!c || !boardFillMatrix.Contains(*c)) {
        check.possible = false;  // off the board: refused, but the block keeps its colour
        continue;
      }
      const std::int32_t type = boardTypes[*c];
      const bool typeOk = type == BoardTypes::standart || type == BoardTypes::necessary;
      const bool free = boardFillMatrix[*c] < 1;
      check.possible = check.possible && typeOk && free;
      check.activeColour(i, j) = typeOk && free ? 1 : 0;
    }
  }
  return check;
}

void PlacementRules::Place(const CellMatrix& piece, Cell anchor, CellMatrix& boardFillMatrix) {
  for (std::int32_t i = 0; i < piece.Width(); ++i) {
    for (std::int32_t j = 0; j < piece.Height(); ++j) {
      if (piece(i, j) < 1) continue;
      if (auto c = Target(anchor, i, j, boardFillMatrix)) boardFillMatrix[*c] = piece(i, j);
    }
  }
}

void PlacementRules::Lift(const CellMatrix& piece, Cell anchor, CellMatrix& boardFillMatrix) {
  for (std::int32_t i = 0; i < piece.Width(); ++i) {
    for (std::int32_t j = 0; j < piece.Height(); ++j) {
      if (piece(i, j) < 1) continue;
      if (auto c = Target(anchor, i, j, boardFillMatrix)) boardFillMatrix[*c] = 0;
    }
  }
}

CellMatrix PlacementRules::EmptyFill(Cell boardSize, Cell startPoint, Cell endPoint) {
  CellMatrix fill(boardSize.x, boardSize.y, 0);
  if (fill.Contains(endPoint)) fill[endPoint] = 1;
  if (fill.Contains(startPoint)) fill[startPoint] = 1;
  return fill;
}
