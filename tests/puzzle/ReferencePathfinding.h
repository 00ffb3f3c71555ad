// The route search exactly as the game's design writes it out, step by step and unoptimised:
// a fresh grid per search, a linearly scanned open list, every order of the necessary cells
// searched leg by leg. Tests and benchmarks hold the game's fast search against it.
//
// Three mends are shared with the game: a cell outside the board gives no route (instead of an
// out-of-range read), a route calculation without necessary cells is the direct route (instead
// of reading the first of no candidates), and huge fill values saturate the costs at 32 bits
// (instead of an undefined conversion or an overflow).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "puzzle/Cell.h"
#include "puzzle/CellMatrix.h"

namespace ReferencePathFind {

// Searches for a route over a board's fill, from one cell to another or by way of necessary cells.
// ShortestPath hands each order made by Permutate to findOnePath, which joins legs from
// AvailablePath; each leg builds its own Grid and runs ImpFindPath on it. Nodes hold the search
// state and are passed around as raw pointers into their grid, so the grid must outlive any node
// list taken from it. A route leaves out its start cell and includes its target, so an empty one
// means either no way through or a start equal to the target.
struct Node {
  bool walkable = false;
  std::int32_t gridX = 0;
  std::int32_t gridY = 0;
  float penalty = 0.0f;
  std::int32_t gCost = 0;
  std::int32_t hCost = 0;
  Node* parent = nullptr;
  // Summed in 64 bits because gCost may sit at the 32-bit limit, where adding hCost would
  // overflow.
  std::int64_t fCost() const { return std::int64_t(gCost) + hCost; }
};

struct Grid {
  std::vector<std::vector<Node>> nodes;  // [x][y]
  Cell gridSize;

  explicit Grid(const CellMatrix& fill) : gridSize(fill.Size()) {
    nodes.assign(std::size_t(gridSize.x), std::vector<Node>(std::size_t(gridSize.y)));
    for (std::int32_t x = 0; x < gridSize.x; ++x) {
      for (std::int32_t y = 0; y < gridSize.y; ++y) {
        Node& n = nodes[std::size_t(x)][std::size_t(y)];
        // Negative fill is walkable too, and its negative penalty makes a step onto it lower the
        // cost.
        n.walkable = fill(x, y) != 0;
        n.penalty = float(fill(x, y));
        n.gridX = x;
        n.gridY = y;
      }
    }
  }

  bool Inside(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < gridSize.x && y < gridSize.y;
  }
  Node& At(std::int32_t x, std::int32_t y) { return nodes[std::size_t(x)][std::size_t(y)]; }

  // The order matters: nodes enter the open list in it, which settles full ties in the search.
  // Unwalkable cells are returned as well; ImpFindPath skips them.
  std::vector<Node*> GetNeighbours(const Node& node) {
    std::vector<Node*> list;
    const std::int32_t x = node.gridX;
    const std::int32_t y = node.gridY;
    if (Inside(x + 1, y)) list.push_back(&At(x + 1, y));
    if (Inside(x - 1, y)) list.push_back(&At(x - 1, y));
    if (Inside(x, y + 1)) list.push_back(&At(x, y + 1));
    if (Inside(x, y - 1)) list.push_back(&At(x, y - 1));
    return list;
  }
};

struct Pathfinding {
  // A diagonal counts 14 and a straight step 10, so offsets 5 and 2 give 14 * 2 + 10 * 3 = 58.
  // Direct neighbours are 10 apart.
  static std::int32_t GetDistance(const Node& a, const Node& b) {
    const std::int32_t dx = std::abs(a.gridX - b.gridX);
    const std::int32_t dy = std::abs(a.gridY - b.gridY);
    if (dx > dy) return 14 * dy + 10 * (dx - dy);
    return 14 * dx + 10 * (dy - dx);
  }

  // T = (int)(10.0f * penalty), saturated.
  static std::int32_t Penalty(float penalty) {
    const float t = 10.0f * penalty;
    // A float cannot hold 2147483647 exactly, so the bound is the next power of two; converting a
    // value that large would be undefined.
    if (t >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (t <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(t);
  }

  static std::int32_t Saturate(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
  }

  // Follows parent links back from the end, so every node on the way must have been reached from
  // startNode. With both ends the same the loop never runs and the path is empty.
  static std::vector<Node*> RetracePath(Node* startNode, Node* endNode) {
    std::vector<Node*> path;
    Node* node = endNode;
    while (node != startNode) {
      path.push_back(node);
      node = node->parent;
    }
    std::reverse(path.begin(), path.end());
    return path;
  }

  // Null when no route was found.
  static std::unique_ptr<std::vector<Node*>> ImpFindPath(Grid& grid, Cell startPos,
                                                         Cell targetPos) {
    // The start's walkability is not tested, so a route may leave an uncovered cell. Its gCost is
    // not reset either and relies on the zero of a fresh grid.
    Node* startNode = &grid.At(startPos.x, startPos.y);
    Node* targetNode = &grid.At(targetPos.x, targetPos.y);
    std::vector<Node*> openSet{startNode};
    std::unordered_set<Node*> closedSet;
    while (!openSet.empty()) {
      Node* current = openSet[0];
      std::size_t currentIndex = 0;
      for (std::size_t i = 1; i < openSet.size(); ++i) {
        // Both comparisons are strict, so on a full tie the node earliest in the list wins.
        if (openSet[i]->fCost() < current->fCost() ||
            (openSet[i]->fCost() == current->fCost() && openSet[i]->hCost < current->hCost)) {
          current = openSet[i];
          currentIndex = i;
        }
      }
      // Erasing keeps the remaining nodes in insertion order, which the tie rule depends on;
      // swapping with the last would change routes.
      openSet.erase(openSet.begin() + std::ptrdiff_t(currentIndex));
      closedSet.insert(current);
      if (current == targetNode) {
        return std::make_unique<std::vector<Node*>>(RetracePath(startNode, targetNode));
      }
      for (Node* neighbour : grid.GetNeighbours(*current)) {
        if (!neighbour->walkable || closedSet.contains(neighbour)) continue;
        const std::int32_t t = Penalty(neighbour->penalty);
        // Fill 1 costs 10 * 10 = 100 a step and fill 4 costs 400. Fill 30000000 would cost
        // 3000000000, so it is held at 2147483647.
        const std::int32_t newCost = Saturate(
            std::int64_t(current->gCost) + std::int64_t(GetDistance(*current, *neighbour)) * t);
        const bool inOpen = std::find(openSet.begin(), openSet.end(), neighbour) != openSet.end();
        // An unopened node still has gCost 0, which a positive cost never beats, so it must be let
        // in by !inOpen.
        if (newCost < neighbour->gCost || !inOpen) {
          neighbour->gCost = newCost;
          neighbour->hCost = GetDistance(*neighbour, *targetNode);
          neighbour->parent = current;
          if (!inOpen) openSet.push_back(neighbour);
        }
      }
    }
    return nullptr;
  }

  static std::vector<Cell> FindPath(Grid& grid, Cell startPos, Cell targetPos) {
    // At does not check its indices, so both cells are tested first.
    if (!grid.Inside(startPos.x, startPos.y) || !grid.Inside(targetPos.x, targetPos.y)) return {};
    std::vector<Cell> cells;
    const auto nodes = ImpFindPath(grid, startPos, targetPos);
    if (nodes) {
      for (const Node* n : *nodes) cells.push_back({n->gridX, n->gridY});
    }
    return cells;
  }
};

struct PathCalculater {
  static std::vector<Cell> AvailablePath(Cell startPoint, Cell endPoint, const CellMatrix& fill) {
    Grid grid(fill);
    return Pathfinding::FindPath(grid, startPoint, endPoint);
  }

  static void RotateRight(std::vector<Cell>& sequence, int count) {
    const Cell tmp = sequence[std::size_t(count - 1)];
    for (int i = count - 1; i > 0; --i) sequence[std::size_t(i)] = sequence[std::size_t(i - 1)];
    sequence[0] = tmp;
  }

  // Stands in for the lazily produced sequence: `produce` sees the shared list in each order.
  static void Permutate(std::vector<Cell>& sequence, int count,
                        const std::function<void(const std::vector<Cell>&)>& produce) {
    if (count == 1) {
      produce(sequence);
    } else {
      // Each inner call restores the list, and count rotations bring the first count cells full
      // circle. ABC gives ABC, BAC, CAB, ACB, BCA, CBA.
      for (int i = 0; i < count; ++i) {
        Permutate(sequence, count - 1, produce);
        RotateRight(sequence, count);
      }
    }
  }

  // Uses up the queue of points, one leg per call; the recursion appends to the first call's list
  // through onePath.
  static std::vector<Cell> findOnePath(Cell startPoint, Cell endPoint, const CellMatrix& fill,
                                       std::deque<Cell>& sortedNecessaryPoints,
                                       std::vector<Cell>* onePath = nullptr) {
    std::vector<Cell> own;
    if (onePath == nullptr) onePath = &own;
    if (sortedNecessaryPoints.empty()) return *onePath;
    const Cell p = sortedNecessaryPoints.front();
    sortedNecessaryPoints.pop_front();
    const std::vector<Cell> leg = AvailablePath(startPoint, p, fill);
    // One failed leg discards the legs already joined. A point followed by itself fails too, as
    // that leg is empty.
    if (leg.empty()) return {};
    onePath->insert(onePath->end(), leg.begin(), leg.end());
    if (!sortedNecessaryPoints.empty()) {
      return findOnePath(p, endPoint, fill, sortedNecessaryPoints, onePath);
    }
    // An empty last leg is not rejected: with the end cut off, the route stops at the last
    // necessary point.
    const std::vector<Cell> last = AvailablePath(p, endPoint, fill);
    onePath->insert(onePath->end(), last.begin(), last.end());
    return *onePath;
  }

  static std::vector<Cell> ShortestPath(Cell startPoint, Cell endPoint, const CellMatrix& fill,
                                        std::vector<Cell>& necessaryPoints) {
    if (necessaryPoints.empty()) return AvailablePath(startPoint, endPoint, fill);
    // Without this check, an end outside the board would still give a route up to the last
    // necessary point.
    if (!fill.Contains(startPoint) || !fill.Contains(endPoint)) return {};
    for (const Cell c : necessaryPoints) {
      if (!fill.Contains(c)) return {};
    }
    std::vector<std::vector<Cell>> candidates;
    Permutate(necessaryPoints, int(necessaryPoints.size()), [&](const std::vector<Cell>& order) {
      std::deque<Cell> queue(order.begin(), order.end());
      candidates.push_back(findOnePath(startPoint, endPoint, fill, queue));
    });
    std::vector<Cell> best = candidates[0];
    for (const std::vector<Cell>& candidate : candidates) {
      // The first of equally short orders is kept. An empty candidate is shorter than any route,
      // so a single failed order makes the whole result empty.
      if (candidate.size() < best.size()) best = candidate;
    }
    return best;
  }
};

}  // namespace ReferencePathFind
