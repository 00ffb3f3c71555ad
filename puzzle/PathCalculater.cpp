// The route calculator.
//
// A leg's route depends only on its two cells and the fill, so each distinct leg (start or
// necessary cell to necessary cell or end) is searched once per call on one grid, and the orders
// are then compared by adding leg lengths; only the winning order's route is put together.
#include "puzzle/PathCalculater.h"

#include <cstdint>
#include <numeric>
#include <sstream>

#include "engine/core/Log.h"
#include "puzzle/Grid.h"
#include "puzzle/Pathfinding.h"

using PathFind::Grid;
using PathFind::Pathfinding;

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

  // Leg a -> b for a in 0..n and b in 1..n+1; all of them, since every order is tried and
  // any order that misses a necessary cell makes the whole result empty.
  struct Leg {
    std::size_t begin = 0;
    std::size_t length = 0;
  };
  const std::size_t stride = n + 2;
  std::vector<Leg> legs(stride * stride);
  std::vector<Cell> pool;
  pool.reserve(64 * (n + 1) * (n + 1));
  Grid grid(boardFillMatrix);
  for (std::size_t a = 0; a <= n; ++a) {
    for (std::size_t b = 1; b <= n + 1; ++b) {
      if (a == b || (a == 0 && b == n + 1)) continue;
      Leg& leg = legs[a * stride + b];
      leg.begin = pool.size();
      leg.length = Pathfinding::AppendPath(grid, points[a], points[b], pool);
      if (leg.length == 0 && b <= n) return {};  // some order cannot reach points[b]
    }
  }

  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t(1));
  std::vector<std::size_t> best;
  std::size_t bestLength = 0;
  Permutate(std::span<std::size_t>(order), n, [&](std::span<const std::size_t> o) {
    std::size_t length = legs[o[0]].length;  // from the start (point 0)
    for (std::size_t k = 1; k < n; ++k) length += legs[o[k - 1] * stride + o[k]].length;
    length += legs[o[n - 1] * stride + n + 1].length;
    if (best.empty() || length < bestLength) {
      best.assign(o.begin(), o.end());
      bestLength = length;
    }
  });

  std::vector<Cell> route;
  route.reserve(bestLength);
  std::size_t from = 0;
  for (std::size_t k = 0; k <= n; ++k) {
    const std::size_t to = k < n ? best[k] : n + 1;
    const Leg& leg = legs[from * stride + to];
    route.insert(route.end(), pool.begin() + std::ptrdiff_t(leg.begin),
                 pool.begin() + std::ptrdiff_t(leg.begin + leg.length));
    from = to;
  }
  return route;
}
