// The route to walk once the board is covered, and cell lookups by type.
#include "puzzle/BoardRoute.h"

#include "puzzle/PathCalculater.h"

// Finds the route by searching from start to end directly and, when there are necessary cells,
// again through them; also scans a type matrix for the cells of one code.
std::vector<Cell> BoardRoute::availablePath(Cell startPoint, Cell endPoint,
                                            const CellMatrix& boardFillMatrix,
                                            std::span<const Cell> necessaryPoints) {
  std::vector<Cell> direct = PathCalculater::AvailablePath(startPoint, endPoint, boardFillMatrix);
  // ShortestPath does not return empty merely because the end is out of reach, so this test keeps
  // out a route that stops short of it.
  if (direct.empty()) return {};
  if (!necessaryPoints.empty()) {
    return PathCalculater::ShortestPath(startPoint, endPoint, boardFillMatrix, necessaryPoints);
  }
  return direct;
}

std::vector<Cell> BoardRoute::CellsOfType(const CellMatrix& boardTypes, std::int32_t code) {
  std::vector<Cell> cells;
  for (std::int32_t x = 0; x < boardTypes.Width(); ++x) {
    for (std::int32_t y = 0; y < boardTypes.Height(); ++y) {
      if (boardTypes(x, y) == code) cells.push_back({x, y});
    }
  }
  return cells;
}

std::optional<Cell> BoardRoute::LastCellOfType(const CellMatrix& boardTypes, std::int32_t code) {
  std::vector<Cell> cells = CellsOfType(boardTypes, code);
  if (cells.empty()) return std::nullopt;
  return cells.back();
}
