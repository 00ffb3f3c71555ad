// The search grid over a board's fill matrix: one node per cell, four neighbours per node.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "puzzle/Cell.h"
#include "puzzle/CellMatrix.h"
#include "puzzle/Node.h"

namespace PathFind {

class Grid {
 public:
  // In-bounds neighbours of a node, at most four; no allocation.
  class Neighbours {
   public:
    Node* const* begin() const { return nodes.data(); }
    Node* const* end() const { return nodes.data() + count; }
    int size() const { return count; }
    Node* operator[](int i) const { return nodes[std::size_t(i)]; }

   private:
    friend class Grid;
    std::array<Node*, 4> nodes{};
    int count = 0;
  };

  // Node [x, y]: walkable when fill[x, y] != 0, penalty = fill[x, y], no costs, no parent.
  explicit Grid(const CellMatrix& fill);

  Cell gridSize;  // (width, height)

  bool Contains(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < gridSize.x && c.y < gridSize.y; }
  // The cell must lie inside (Contains).
  Node& NodeAt(Cell c) { return nodes[Index(c.x, c.y)]; }
  const Node& NodeAt(Cell c) const { return nodes[Index(c.x, c.y)]; }

  // In this order: (x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1); walkability is not looked at.
  Neighbours GetNeighbours(const Node& node);

  // Clears costs, parents and search state of every node, so one grid serves many searches.
  void ResetSearch();

  std::vector<Node> nodes;  // column by column: [x * height + y]

  // The open list of the running search as a binary heap; kept with the grid so that the many
  // searches of one route calculation reuse its memory.
  struct OpenEntry {
    std::int64_t fCost;
    std::int32_t hCost;
    std::uint32_t openOrder;
    Node* node;
  };
  std::vector<OpenEntry> openList;

 private:
  std::size_t Index(std::int32_t x, std::int32_t y) const {
    return std::size_t(x) * std::size_t(gridSize.y) + std::size_t(y);
  }
};

}  // namespace PathFind
