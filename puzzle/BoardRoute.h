// The board's route question as plain logic: the route to walk from the start through every
// necessary cell to the end, and the cells a board reads from its type matrix.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "puzzle/Cell.h"
#include "puzzle/CellMatrix.h"

class BoardRoute {
 public:
  BoardRoute() = delete;

  // Empty unless start and end are connected over covered cells; then the shortest route through
  // every necessary cell (may be empty when one is cut off), or the direct route when there are
  // none. The route starts next to the start cell and ends on the end cell.
  static std::vector<Cell> availablePath(Cell startPoint, Cell endPoint,
                                         const CellMatrix& boardFillMatrix,
                                         std::span<const Cell> necessaryPoints);

  // Cells of a type in scan order: x ascending, within one x y ascending.
  static std::vector<Cell> CellsOfType(const CellMatrix& boardTypes, std::int32_t code);
  // The last cell of a type in scan order (the one a board build keeps), if any.
  static std::optional<Cell> LastCellOfType(const CellMatrix& boardTypes, std::int32_t code);
};
