// Solving levels at their anchors and counting every way to solve them.
//
// A route exists exactly when the end and every necessary cell lie in the start's region of
// covered cells, and covering more cells never breaks a route; so the count prunes a branch as
// soon as even covering every cell still free cannot connect them.
#include "levels/LevelCheck.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "puzzle/BoardTypes.h"
#include "levels/Join.h"
#include "puzzle/BoardRoute.h"
#include "puzzle/BoardState.h"

namespace {

// The count's working lists, kept per thread: it asks CellsStillNeeded once a branch, and making
// these afresh each time cost more than the search itself.
struct CountScratch {
  std::vector<int> cost;
  std::deque<int> queue;
  std::vector<std::uint8_t> coverable;
  std::vector<std::uint8_t> wanted;  // 1: the end or a necessary cell, 2: its cost is known
};

CountScratch& ThreadScratch() {
  thread_local CountScratch scratch;
  return scratch;
}

}  // namespace

LevelCheck::LevelCheck(const Level& level) : level_(level), types_(level.boardTypes) {
  // The board as the game builds it: the same state answers the drop rule and the route.
  BoardState board;
  board.Build(types_);
  start_ = board.startPoint;
  end_ = board.endPoint;
  necessary_ = board.necessaryPoints;

  for (const auto& [key, piece] : level.blockGroups) {
    std::vector<Placement> options;
    for (std::int32_t x = 0; x < types_.Width(); ++x) {
      for (std::int32_t y = 0; y < types_.Height(); ++y) {
        if (!board.CheckDrop(piece, {x, y}).possible) continue;
        Placement p;
        for (std::int32_t i = 0; i < piece.Width(); ++i) {
          for (std::int32_t j = 0; j < piece.Height(); ++j) {
            if (piece(i, j) >= 1) p.cells.push_back((x + i) * types_.Height() + (y + j));
          }
        }
        options.push_back(std::move(p));
      }
    }
    placements_.push_back(std::move(options));
  }
  // Pieces with few places first keep the search narrow.
  std::stable_sort(placements_.begin(), placements_.end(),
                   [](const auto& a, const auto& b) { return a.size() < b.size(); });
}

std::optional<BoardState> LevelCheck::BoardAtAnchors(int skipPiece, std::string* why) const {
  BoardState board;
  board.Build(types_);
  int k = 0;
  for (const auto& [key, piece] : level_.blockGroups) {
    const int index = k++;
    if (index == skipPiece) continue;
    if (static_cast<std::size_t>(index) >= level_.paths.size()) {
      if (why) *why = Join("piece ", key, " has no anchor");
      return std::nullopt;
    }
    const Cell anchor = level_.paths[static_cast<std::size_t>(index)];
    const BoardState::PieceId id = board.AddPiece(piece);
    if (!types_.Contains(anchor) || !board.CanDrop(id, anchor)) {
      if (why) {
        *why = Join("piece ", key, " cannot lie at ", anchor.x, "x", anchor.y);
      }
      return std::nullopt;
    }
    board.Place(id, anchor);
  }
  return board;
}

std::optional<CellMatrix> LevelCheck::FillAtAnchors(int skipPiece, std::string* why) const {
  std::optional<BoardState> board = BoardAtAnchors(skipPiece, why);
  if (!board) return std::nullopt;
  return std::move(board->boardFillMatrix);
}

std::vector<Cell> LevelCheck::Route(const CellMatrix& fill) const {
  return BoardRoute::availablePath(start_, end_, fill, necessary_);
}

bool LevelCheck::SolvedAtAnchors() const {
  const std::optional<BoardState> board = BoardAtAnchors();
  return board && !board->Route().empty();
}

bool LevelCheck::EveryPieceNeeded() const {
  for (int k = 0; k < static_cast<int>(level_.blockGroups.size()); ++k) {
    const std::optional<BoardState> board = BoardAtAnchors(k);
    if (!board || !board->Route().empty()) return false;
  }
  return true;
}

std::uint64_t LevelCheck::PlacementCells(std::size_t depth) const {
  const std::vector<Placement>& options = placements_[depth];
  // All placements of one piece cover the same number of cells, so the first stands for the rest:
  // 12 places of a 4-cell piece make 48. The depth follows the sorted order, not the piece keys.
  return options.empty() ? 0 : options.size() * options.front().cells.size();
}

bool LevelCheck::Budget::Spend(std::uint64_t stepsTaken, std::uint64_t cells) {
  // Compared before subtracting, since the unsigned counters would wrap round below zero. Once
  // refused, every later call is refused too.
  if (gaveUp || steps < stepsTaken || work < cells) {
    gaveUp = true;
    return false;
  }
  steps -= stepsTaken;
  work -= cells;
  return true;
}

// Counts the legal ways to lay the remaining pieces once the route already exists. No route check
// is needed, as further cells cannot break it.
void LevelCheck::CountFree(std::size_t depth, std::vector<std::uint8_t>& covered,
                           std::uint64_t cap, std::uint64_t& found, Budget& budget) const {
  if (found >= cap) return;
  // Placing the rest can run through as many dead ends as the pruned search: same budget.
  if (!budget.Spend(1, depth < placements_.size() ? PlacementCells(depth) : 0)) {
    // Raising the count to the cap makes each caller up the recursion stop at its own check.
    found = cap;
    return;
  }
  if (depth == placements_.size()) {
    ++found;
    return;
  }
  for (const Placement& p : placements_[depth]) {
    if (std::any_of(p.cells.begin(), p.cells.end(),
                    [&](int c) { return covered[static_cast<std::size_t>(c)] != 0; })) {
      continue;
    }
    for (int c : p.cells) covered[static_cast<std::size_t>(c)] = 1;
    CountFree(depth + 1, covered, cap, found, budget);
    // Clearing restores the board exactly, because the overlap test let through only cells that
    // were 0 before.
    for (int c : p.cells) covered[static_cast<std::size_t>(c)] = 0;
    if (found >= cap) return;
  }
}

int LevelCheck::CellsStillNeeded(const std::vector<std::uint8_t>& covered,
                                 const std::vector<std::uint8_t>& coverable) const {
  // Cells to cover before the farthest of the end and the necessary cells joins the start's
  // region: a 0-1 search where covered cells are free and coverable ones cost one.
  const int w = types_.Width(), h = types_.Height();
  const int far = 1 << 29;
  if (end_ == start_) return far;
  CountScratch& scratch = ThreadScratch();
  std::vector<int>& cost = scratch.cost;
  cost.assign(covered.size(), far);
  // The search takes cells in order of cost, so a cell's cost is final when it is first taken:
  // once every wanted cell has been taken, the rest of the board cannot change the answer.
  std::vector<std::uint8_t>& wanted = scratch.wanted;
  wanted.assign(covered.size(), 0);
  std::size_t wantedLeft = 0;
  const auto want = [&](Cell c) {
    std::uint8_t& mark = wanted[static_cast<std::size_t>(c.x * h + c.y)];
    if (mark == 0) {
      mark = 1;
      ++wantedLeft;
    }
  };
  want(end_);
  for (Cell c : necessary_) want(c);
  std::deque<int>& queue = scratch.queue;
  queue.clear();
  queue.push_back(start_.x * h + start_.y);
  cost[static_cast<std::size_t>(queue.front())] = 0;
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    if (wanted[static_cast<std::size_t>(at)] == 1) {
      wanted[static_cast<std::size_t>(at)] = 2;
      if (--wantedLeft == 0) break;
    }
    const int x = at / h, y = at % h;
    const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (const auto& n : next) {
      if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
      const auto cell = static_cast<std::size_t>(n[0] * h + n[1]);
      const int step = covered[cell] ? 0 : coverable[cell] ? 1 : -1;
      if (step < 0 || cost[static_cast<std::size_t>(at)] + step >= cost[cell]) continue;
      cost[cell] = cost[static_cast<std::size_t>(at)] + step;
      if (step == 0) {
        queue.push_front(static_cast<int>(cell));
      } else {
        queue.push_back(static_cast<int>(cell));
      }
    }
  }
  int needed = cost[static_cast<std::size_t>(end_.x * h + end_.y)];
  for (Cell c : necessary_) {
    needed = std::max(needed, cost[static_cast<std::size_t>(c.x * h + c.y)]);
  }
  return needed;
}

void LevelCheck::Count(std::size_t depth, std::vector<std::uint8_t>& covered, std::uint64_t cap,
                       std::uint64_t& found, Budget& budget) const {
  if (found >= cap) return;
  // The branch sweeps the board once and looks at every placement still to come.
  std::uint64_t cells = covered.size();
  for (std::size_t d = depth; d < placements_.size(); ++d) cells += PlacementCells(d);
  if (!budget.Spend(1, cells)) {
    found = cap;  // too many ways to walk through: as good as unlimited
    return;
  }
  // The thread's list, which the branches below fill again for themselves: it is read only here.
  std::vector<std::uint8_t>& coverable = ThreadScratch().coverable;
  coverable.assign(covered.size(), 0);
  std::size_t blocksLeft = 0;
  for (std::size_t d = depth; d < placements_.size(); ++d) {
    blocksLeft += placements_[d].empty() ? 0 : placements_[d].front().cells.size();
    for (const Placement& p : placements_[d]) {
      for (int c : p.cells) coverable[static_cast<std::size_t>(c)] = 1;
    }
  }
  const int needed = CellsStillNeeded(covered, coverable);
  if (needed == 0) {
    CountFree(depth, covered, cap, found, budget);
    return;
  }
  if (needed > static_cast<int>(blocksLeft) || depth == placements_.size()) return;
  for (const Placement& p : placements_[depth]) {
    if (std::any_of(p.cells.begin(), p.cells.end(),
                    [&](int c) { return covered[static_cast<std::size_t>(c)] != 0; })) {
      continue;
    }
    for (int c : p.cells) covered[static_cast<std::size_t>(c)] = 1;
    Count(depth + 1, covered, cap, found, budget);
    for (int c : p.cells) covered[static_cast<std::size_t>(c)] = 0;
    if (found >= cap) return;
  }
}

std::uint64_t LevelCheck::CountSolutions(std::uint64_t cap, std::uint64_t searchBudget,
                                         bool* gaveUp, std::uint64_t workBudget) const {
  const Work work = CountWork(cap, searchBudget, workBudget);
  if (gaveUp) *gaveUp = work.gaveUp;
  return work.ways;
}

LevelCheck::Work LevelCheck::CountWork(std::uint64_t cap, std::uint64_t searchBudget,
                                       std::uint64_t workBudget) const {
  Work work;
  const int h = types_.Height();
  std::vector<std::uint8_t> covered(static_cast<std::size_t>(types_.Width() * h), 0);
  if (covered.empty()) return work;
  covered[static_cast<std::size_t>(start_.x * h + start_.y)] = 1;
  covered[static_cast<std::size_t>(end_.x * h + end_.y)] = 1;
  Budget budget{searchBudget, workBudget};
  Count(0, covered, cap, work.ways, budget);
  work.gaveUp = budget.gaveUp;
  work.branches = searchBudget - budget.steps;
  work.cellVisits = workBudget - budget.work;
  return work;
}
