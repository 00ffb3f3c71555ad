// The grid search between two cells: A* over four-connected walkable cells, with the tie-breaks
// that decide which of several equally short routes the character walks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/Cell.h"
#include "puzzle/Grid.h"
#include "puzzle/Node.h"

namespace PathFind {

class Pathfinding {
 public:
  Pathfinding() = delete;

  // The route from startPos to targetPos: never holds startPos, ends with targetPos; empty when
  // there is none, when both are the same cell, or when either lies outside the grid.
  static std::vector<Cell> FindPath(Grid& grid, Cell startPos, Cell targetPos);

  // Same route, appended to `route`; returns how many cells were appended (0: no route).
  static std::size_t AppendPath(Grid& grid, Cell startPos, Cell targetPos,
                                std::vector<Cell>& route);

  // The route's nodes, or none when the target was not reached.
  static std::optional<std::vector<Node*>> ImpFindPath(Grid& grid, Cell startPos, Cell targetPos);

  // Nodes from the one after startNode to endNode, following parents back from endNode.
  static std::vector<Node*> RetracePath(Grid& grid, Node& startNode, Node& endNode);

  // Octile distance, 10 per straight and 14 per diagonal step.
  static std::int32_t GetDistance(const Node& nodeA, const Node& nodeB);

 private:
  // Runs the search; on success the parents lead back from the target to the start.
  static bool Search(Grid& grid, Cell startPos, Cell targetPos);
  static bool CheckInside(const Grid& grid, Cell startPos, Cell targetPos);
};

}  // namespace PathFind
