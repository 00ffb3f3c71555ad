// The grid search between two cells.
//
// The open list is a binary heap ordered by (fCost, hCost, order of entry): it hands out exactly
// the node a front-to-back scan for the lowest fCost, then the lowest hCost, then the earliest
// entry would pick. A node whose cost drops is pushed again under its first entry order; the
// older copy has a higher fCost, so it surfaces only after the node is closed and is skipped.
#include "puzzle/Pathfinding.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"

namespace PathFind {

namespace {

// True when a is picked after b.
bool PickedLater(const Grid::OpenEntry& a, const Grid::OpenEntry& b) {
  if (a.fCost != b.fCost) return a.fCost > b.fCost;
  if (a.hCost != b.hCost) return a.hCost > b.hCost;
  return a.openOrder > b.openOrder;
}

std::int32_t Saturate(std::int64_t v) {
  return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t Pathfinding::GetDistance(const Node& nodeA, const Node& nodeB) {
  const std::int32_t dx = std::abs(nodeA.gridX - nodeB.gridX);
  const std::int32_t dy = std::abs(nodeA.gridY - nodeB.gridY);
  if (dx > dy) return 14 * dy + 10 * (dx - dy);
  return 14 * dx + 10 * (dy - dx);
}

bool Pathfinding::CheckInside(const Grid& grid, Cell startPos, Cell targetPos) {
  if (grid.Contains(startPos) && grid.Contains(targetPos)) return true;
  std::ostringstream line;
  line << "PathFind: route from " << startPos << " to " << targetPos << " leaves the "
       << grid.gridSize.x << " x " << grid.gridSize.y << " board; no route";
  engine::Log::Error(line.str());
  return false;
}

bool Pathfinding::Search(Grid& grid, Cell startPos, Cell targetPos) {
  grid.ResetSearch();
  Node& startNode = grid.NodeAt(startPos);
  Node* const targetNode = &grid.NodeAt(targetPos);
  std::vector<Grid::OpenEntry>& open = grid.openList;
  open.clear();
  std::uint32_t entered = 0;

  startNode.state = Node::State::Open;
  startNode.openOrder = entered++;
  open.push_back({0, 0, startNode.openOrder, &startNode});

  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), PickedLater);
    Node* const current = open.back().node;
    open.pop_back();
    if (current->state == Node::State::Closed) continue;  // an outdated copy
    current->state = Node::State::Closed;
    if (current == targetNode) return true;

    for (Node* neighbour : grid.GetNeighbours(*current)) {
      if (!neighbour->walkable || neighbour->state == Node::State::Closed) continue;
      // GetDistance between neighbours is one straight step.
      const std::int32_t newCost =
          Saturate(std::int64_t(current->gCost) + std::int64_t(10) * neighbour->stepPenalty);
      const bool inOpen = neighbour->state == Node::State::Open;
      if (newCost < neighbour->gCost || !inOpen) {
        neighbour->gCost = newCost;
        neighbour->hCost = GetDistance(*neighbour, *targetNode);
        neighbour->parent = current;
        if (!inOpen) {
          neighbour->state = Node::State::Open;
          neighbour->openOrder = entered++;
        }
        open.push_back({neighbour->fCost(), neighbour->hCost, neighbour->openOrder, neighbour});
        std::push_heap(open.begin(), open.end(), PickedLater);
      }
    }
  }
  return false;
}

std::vector<Node*> Pathfinding::RetracePath(Grid& /*grid*/, Node& startNode, Node& endNode) {
  std::vector<Node*> path;
  for (Node* node = &endNode; node != &startNode && node != nullptr; node = node->parent) {
    path.push_back(node);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::optional<std::vector<Node*>> Pathfinding::ImpFindPath(Grid& grid, Cell startPos,
                                                           Cell targetPos) {
  if (!CheckInside(grid, startPos, targetPos)) return std::nullopt;
  if (!Search(grid, startPos, targetPos)) return std::nullopt;
  return RetracePath(grid, grid.NodeAt(startPos), grid.NodeAt(targetPos));
}

std::size_t Pathfinding::AppendPath(Grid& grid, Cell startPos, Cell targetPos,
                                    std::vector<Cell>& route) {
  if (!CheckInside(grid, startPos, targetPos)) return 0;
  if (!Search(grid, startPos, targetPos)) return 0;
  const Node* const startNode = &grid.NodeAt(startPos);
  const std::size_t first = route.size();
  for (const Node* node = &grid.NodeAt(targetPos); node != startNode && node != nullptr;
       node = node->parent) {
    route.push_back({node->gridX, node->gridY});
  }
  std::reverse(route.begin() + std::ptrdiff_t(first), route.end());
  return route.size() - first;
}

std::vector<Cell> Pathfinding::FindPath(Grid& grid, Cell startPos, Cell targetPos) {
  std::vector<Cell> route;
  AppendPath(grid, startPos, targetPos, route);
  return route;
}

}  // namespace PathFind
