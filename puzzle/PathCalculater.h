// The route calculator: is there a route over covered cells between two cells, and the shortest
// start-to-end route through every necessary cell, trying every order of the necessary cells.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <span>
#include <vector>

#include "puzzle/Cell.h"
#include "puzzle/CellMatrix.h"

class PathCalculater {
 public:
  PathCalculater() = delete;

  // Route from startPoint to endPoint over cells whose fill is not 0: never holds startPoint,
  // ends with endPoint; empty when there is none (also from a cell to itself, or for a cell
  // outside the matrix).
  static std::vector<Cell> AvailablePath(Cell startPoint, Cell endPoint,
                                         const CellMatrix& boardFillMatrix);

  // The shortest route from startPoint through every necessary cell to endPoint. Every order of
  // the necessary cells is tried in Permutate order; the first of the shortest wins, and if any
  // order cannot reach one of its necessary cells the result is empty. With no necessary cells
  // this is AvailablePath. necessaryPoints is not changed.
  static std::vector<Cell> ShortestPath(Cell startPoint, Cell endPoint,
                                        const CellMatrix& boardFillMatrix,
                                        std::span<const Cell> necessaryPoints);

  // The route that visits the cells of the queue in order, then the end; consumes the queue.
  // Empty when a necessary cell cannot be reached; when only the end cannot be reached the route
  // stops at the last necessary cell.
  static std::vector<Cell> findOnePath(Cell startPoint, Cell endPoint,
                                       const CellMatrix& boardFillMatrix,
                                       std::deque<Cell>& sortedNecessaryPoints,
                                       std::vector<Cell> onePath = {});

  // Moves element count - 1 to position 0, shifting elements 0 to count - 2 up by one.
  template <typename T>
  static void RotateRight(std::span<T> sequence, std::size_t count) {
    if (count < 2 || count > sequence.size()) return;
    std::rotate(sequence.begin(), sequence.begin() + std::ptrdiff_t(count - 1),
                sequence.begin() + std::ptrdiff_t(count));
  }

  // Calls each(sequence) once for every ordering of the first `count` elements, reordering the
  // sequence in place: for count 3, A B C, B A C, C A B, A C B, B C A, C B A. Afterwards the
  // sequence is back in its first order. Nothing is produced for count 0.
  template <typename T, typename Each>
  static void Permutate(std::span<T> sequence, std::size_t count, Each&& each) {
    if (count == 0 || count > sequence.size()) return;
    if (count == 1) {
      each(std::span<const T>(sequence));
      return;
    }
    for (std::size_t i = 0; i < count; ++i) {
      Permutate(sequence, count - 1, each);
      RotateRight(sequence, count);
    }
  }
};

// The route search's classes live in PathFind; the calculator is reachable from there too.
namespace PathFind {
using ::PathCalculater;
}
