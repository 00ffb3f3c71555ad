// How hard a level is, read from the solver's own work on it: the branches the full count of
// its solutions searched, how many ways solve it, its pieces, necessary cells and open cells.
#pragma once

#include <cstdint>

#include "levels/Level.h"

struct LevelDifficulty {
  std::uint64_t ways = 0;      // placements of all pieces that solve it (up to the cap)
  std::uint64_t branches = 0;  // branches the count searched
  bool gaveUp = false;         // the count ran out of budget: ways and branches are lower bounds
  int pieces = 0;
  int necessary = 0;           // distinct necessary cells
  int openCells = 0;           // cells a piece may cover
  double score = 0.0;

  // The count's bounds when measuring: enough for every built-in board.
  static constexpr std::uint64_t cap = 100000;
  static constexpr std::uint64_t searchBudget = 2000000;
  static constexpr std::uint64_t workBudget = 200000000;

  static LevelDifficulty Measure(const Level& level);

  // score = log2(1 + branches) + 1.5 pieces + necessary + 0.5 log2(1 + open cells)
  //         - log2(ways): a search that must try more, with more to place and visit, on a
  //         board with fewer answers, is harder. A level without a way scores as one way.
  static double Score(std::uint64_t branches, std::uint64_t ways, int pieces, int necessary,
                      int openCells);
};
