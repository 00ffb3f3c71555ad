// The route calculator.
//
// A leg's route depends only on its two cells and the fill, so each distinct leg (start or
// necessary cell to necessary cell or end) is measured once per call on one grid, and the
// orders are then compared by adding leg lengths; only the winning order's route is put
// together. On the board's usual fill (every covered cell 1) a leg's length is a breadth-first
// step count, so one sweep per start or necessary cell measures all its legs and only the
// winning order's legs are searched.
#include "puzzle/PathCalculater.h"

#include <cstdint>
#include <limits>
#include <numeric>
#include <sstream>

#include "engine/core/Log.h"
#include "puzzle/Grid.h"
#include "puzzle/Pathfinding.h"

using PathFind::Grid;
using PathFind::Node;
using PathFind::Pathfinding;

namespace {

std::size_t CellIndex(const Grid& grid, Cell c) {
  return std::size_t(c.x) * std::size_t(grid.gridSize.y) + std::size_t(c.y);
}

// True when every covered cell costs the same positive amount and no route's cost can
// saturate. A step then changes the estimate by at most 10 while costing at least 10, so the
// search's first way to its target is a cheapest one, and a cheapest route is one with the
// fewest cells: a leg's length is its breadth-first step count.
bool UniformCost(const Grid& grid) {
  std::int32_t penalty = 0;
  for (const Node& node : grid.nodes) {
    if (!node.walkable) continue;
    if (penalty == 0) penalty = node.stepPenalty;
    if (node.stepPenalty != penalty || penalty <= 0) return false;
  }
  const std::int64_t worst = std::int64_t(10) * penalty * std::int64_t(grid.nodes.size());
  return worst <= std::numeric_limits<std::int32_t>::max();
}

// Breadth-first step counts from `from` to every walkable cell (-1: unreachable). `from` itself
// needs no fill, as a search may start on an uncovered cell.
void StepCounts(Grid& grid, Cell from, std::vector<std::int32_t>& steps,
                std::vector<std::int32_t>& queue) {
  steps.assign(grid.nodes.size(), -1);
  queue.clear();
  const std::int32_t h = grid.gridSize.y;
  const std::int32_t w = grid.gridSize.x;
  const std::int32_t first = std::int32_t(CellIndex(grid, from));
  steps[std::size_t(first)] = 0;
  queue.push_back(first);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::int32_t i = queue[head];
    const std::int32_t x = i / h;
    const std::int32_t y = i % h;
    const std::int32_t next = steps[std::size_t(i)] + 1;
    auto visit = [&](std::int32_t j) {
      if (steps[std::size_t(j)] < 0 && grid.nodes[std::size_t(j)].walkable) {
        steps[std::size_t(j)] = next;
        queue.push_back(j);
      }
    };
    if (x + 1 < w) visit(i + h);
    if (x > 0) visit(i - h);
    if (y + 1 < h) visit(i + 1);
    if (y > 0) visit(i - 1);
  }
}

}  // namespace

std::vector<Cell> PathCalculater::AvailablePath(Cell startPoint, Cell endPoint,
                                                const CellMatrix& boardFillMatrix) {
  Grid grid(boardFillMatrix);
  return Pathfinding::FindPath(grid, startPoint, endPoint);
}

std::vector<Cell> PathCalculater::findOnePath(Cell startPoint, Cell endPoint,
                                              const CellMatrix& boardFillMatrix,
                                              std::deque<Cell>& sortedNecessaryPoints,
                                              std::vector<Cell> onePath) {
  if (sortedNecessaryPoints.empty()) return onePath;
  Grid grid(boardFillMatrix);
  Cell from = startPoint;
  while (!sortedNecessaryPoints.empty()) {
    const Cell p = sortedNecessaryPoints.front();
    sortedNecessaryPoints.pop_front();
    if (Pathfinding::AppendPath(grid, from, p, onePath) == 0) return {};
    from = p;
  }
  Pathfinding::AppendPath(grid, from, endPoint, onePath);
  return onePath;
}

std::vector<Cell> PathCalculater::ShortestPath(Cell startPoint, Cell endPoint,
                                               const CellMatrix& boardFillMatrix,
                                               std::span<const Cell> necessaryPoints) {
  if (necessaryPoints.empty()) return AvailablePath(startPoint, endPoint, boardFillMatrix);

  // Points: 0 is the start, 1..n the necessary cells, n + 1 the end.
  const std::size_t n = necessaryPoints.size();
  std::vector<Cell> points;
  points.reserve(n + 2);
  points.push_back(startPoint);
  points.insert(points.end(), necessaryPoints.begin(), necessaryPoints.end());
  points.push_back(endPoint);
  for (const Cell c : points) {
    if (!boardFillMatrix.Contains(c)) {
      std::ostringstream line;
      line << "PathCalculater: route cell " << c << " lies outside the " << boardFillMatrix.Width()
           << " x " << boardFillMatrix.Height() << " board; no route";
      engine::Log::Error(line.str());
      return {};
    }
  }

  // Leg a -> b for a in 0..n and b in 1..n+1: all of them, since every order is tried and
  // any order that misses a necessary cell makes the whole result empty.
  const std::size_t stride = n + 2;
  std::vector<std::size_t> legLength(stride * stride, 0);
  std::vector<std::size_t> legBegin;  // where a searched leg's cells start in `pool`
  std::vector<Cell> pool;
  Grid grid(boardFillMatrix);
  const bool countSteps = UniformCost(grid);
  if (countSteps) {
    std::vector<std::int32_t> steps;
    std::vector<std::int32_t> queue;
    for (std::size_t a = 0; a <= n; ++a) {
      StepCounts(grid, points[a], steps, queue);
      for (std::size_t b = 1; b <= n + 1; ++b) {
        if (a == b || (a == 0 && b == n + 1)) continue;
        // 0 steps: the same cell, which a search reports as no route.
        const std::int32_t d = steps[CellIndex(grid, points[b])];
        if (d <= 0 && b <= n) return {};  // some order cannot reach points[b]
        legLength[a * stride + b] = d > 0 ? std::size_t(d) : 0;
      }
    }
  } else {
    legBegin.assign(stride * stride, 0);
    for (std::size_t a = 0; a <= n; ++a) {
      for (std::size_t b = 1; b <= n + 1; ++b) {
        if (a == b || (a == 0 && b == n + 1)) continue;
        legBegin[a * stride + b] = pool.size();
        const std::size_t length = Pathfinding::AppendPath(grid, points[a], points[b], pool);
        if (length == 0 && b <= n) return {};
        legLength[a * stride + b] = length;
      }
    }
  }

  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t(1));
  std::vector<std::size_t> best;
  std::size_t bestLength = 0;
  Permutate(std::span<std::size_t>(order), n, [&](std::span<const std::size_t> o) {
    std::size_t length = legLength[o[0]];  // from the start (point 0)
    for (std::size_t k = 1; k < n; ++k) length += legLength[o[k - 1] * stride + o[k]];
    length += legLength[o[n - 1] * stride + n + 1];
    if (best.empty() || length < bestLength) {
      best.assign(o.begin(), o.end());
      bestLength = length;
    }
  });

  // Only the winning order's legs are needed as cells.
  std::vector<Cell> route;
  route.reserve(bestLength);
  std::size_t from = 0;
  for (std::size_t k = 0; k <= n; ++k) {
    const std::size_t to = k < n ? best[k] : n + 1;
    if (countSteps) {
      Pathfinding::AppendPath(grid, points[from], points[to], route);
    } else {
      const auto first = pool.begin() + std::ptrdiff_t(legBegin[from * stride + to]);
      route.insert(route.end(), first, first + std::ptrdiff_t(legLength[from * stride + to]));
    }
    from = to;
  }
  return route;
}
