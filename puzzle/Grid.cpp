// The search grid over a board's fill matrix.
#include "puzzle/Grid.h"

#include <cmath>
#include <limits>

namespace PathFind {

namespace {

// 10 x penalty in 32-bit float, truncated toward zero; saturated where a huge fill would not
// fit 32 bits (the board only ever holds 0 and 1).
std::int32_t StepPenalty(float penalty) {
  const float t = 10.0f * penalty;
  if (t >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (t <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return std::int32_t(t);
}

}  // namespace

Grid::Grid(const CellMatrix& fill) : gridSize(fill.Size()) {
  nodes.resize(std::size_t(gridSize.x) * std::size_t(gridSize.y));
  for (std::int32_t x = 0; x < gridSize.x; ++x) {
    for (std::int32_t y = 0; y < gridSize.y; ++y) {
      Node& n = nodes[Index(x, y)];
      const std::int32_t value = fill(x, y);
      n.walkable = value != 0;
      n.gridX = x;
      n.gridY = y;
      n.penalty = float(value);
      n.stepPenalty = StepPenalty(n.penalty);
    }
  }
}

Grid::Neighbours Grid::GetNeighbours(const Node& node) {
  Neighbours out;
  const std::int32_t x = node.gridX;
  const std::int32_t y = node.gridY;
  if (x + 1 < gridSize.x) out.nodes[std::size_t(out.count++)] = &nodes[Index(x + 1, y)];
  if (x - 1 >= 0) out.nodes[std::size_t(out.count++)] = &nodes[Index(x - 1, y)];
  if (y + 1 < gridSize.y) out.nodes[std::size_t(out.count++)] = &nodes[Index(x, y + 1)];
  if (y - 1 >= 0) out.nodes[std::size_t(out.count++)] = &nodes[Index(x, y - 1)];
  return out;
}

void Grid::ResetSearch() {
  for (Node& n : nodes) {
    n.gCost = 0;
    n.hCost = 0;
    n.parent = nullptr;
    n.state = Node::State::Unseen;
    n.openOrder = 0;
  }
}

}  // namespace PathFind
