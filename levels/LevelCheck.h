// Checks a level as a designer would: does it solve with its pieces at their anchors, is every
// piece needed, and in how many ways can it be solved at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/Level.h"
#include "puzzle/BoardState.h"
#include "puzzle/Cell.h"
#include "puzzle/CellMatrix.h"

class LevelCheck {
 public:
  explicit LevelCheck(const Level& level);

  // The board as a board build reads it; no start or end leaves the cell at (0, 0).
  const CellMatrix& types() const { return types_; }
  Cell startPoint() const { return start_; }
  Cell endPoint() const { return end_; }
  const std::vector<Cell>& necessaryPoints() const { return necessary_; }

  // The board with every piece but `skipPiece` dropped at its anchor, in key order, as the
  // game lays them; nullopt, with the reason, when a piece has no anchor or cannot lie legally
  // at it. FillAtAnchors is that board's fill matrix.
  std::optional<BoardState> BoardAtAnchors(int skipPiece = -1, std::string* why = nullptr) const;
  std::optional<CellMatrix> FillAtAnchors(int skipPiece = -1, std::string* why = nullptr) const;
  // The route the board would walk for a fill (empty when there is none).
  std::vector<Cell> Route(const CellMatrix& fill) const;

  bool SolvedAtAnchors() const;
  // Taking any one piece away from the solution leaves no route.
  bool EveryPieceNeeded() const;

  // Placements of all pieces (each with its anchor on a board cell, all legal together) that
  // give a route; counting stops at `cap`. A search that would take more than `searchBudget`
  // steps (branches tried) or `workBudget` cell visits (each branch's pruning sweep over the
  // board and every placement it looks at) gives up: it reports `cap` and sets `*gaveUp`.
  // The work bound keeps a huge board, whose every step sweeps thousands of cells, as short
  // as a small one.
  static constexpr std::uint64_t defaultCap = 1000000;           // ways
  static constexpr std::uint64_t defaultSearchBudget = 50000000;  // branches
  static constexpr std::uint64_t defaultWorkBudget = 400000000;   // cell visits
  std::uint64_t CountSolutions(std::uint64_t cap = defaultCap,
                               std::uint64_t searchBudget = defaultSearchBudget,
                               bool* gaveUp = nullptr,
                               std::uint64_t workBudget = defaultWorkBudget) const;
  // The same count with what it cost: the branches it tried and the cells it visited. A
  // designer reads the branches as how hard the board is to search.
  struct Work {
    std::uint64_t ways = 0;
    std::uint64_t branches = 0;
    std::uint64_t cellVisits = 0;
    bool gaveUp = false;
  };
  Work CountWork(std::uint64_t cap = defaultCap,
                 std::uint64_t searchBudget = defaultSearchBudget,
                 std::uint64_t workBudget = defaultWorkBudget) const;

 private:
  struct Placement {
    std::vector<int> cells;  // board cells covered, as x * h + y
  };
  // What a count may still spend; once either runs out the count gives up.
  struct Budget {
    std::uint64_t steps = 0;  // branches
    std::uint64_t work = 0;   // cell visits
    bool gaveUp = false;
    // Takes one branch and `cells` visits; false (and gave up) once it cannot.
    bool Spend(std::uint64_t stepsTaken, std::uint64_t cells);
  };
  std::uint64_t PlacementCells(std::size_t depth) const;  // cells of every placement of a piece
  int CellsStillNeeded(const std::vector<std::uint8_t>& covered,
                       const std::vector<std::uint8_t>& coverable) const;
  void Count(std::size_t depth, std::vector<std::uint8_t>& covered, std::uint64_t cap,
             std::uint64_t& found, Budget& budget) const;
  void CountFree(std::size_t depth, std::vector<std::uint8_t>& covered, std::uint64_t cap,
                 std::uint64_t& found, Budget& budget) const;

  const Level& level_;
  CellMatrix types_;
  Cell start_{0, 0};
  Cell end_{0, 0};
  std::vector<Cell> necessary_;
  std::vector<std::vector<Placement>> placements_;  // per piece, searched in this order
};
