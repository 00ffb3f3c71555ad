// The board's rules without a scene: the drop rule, drops and lifts, the order of the lines,
// the flood's visiting order, the progress count and the route.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/BoardState.h"
#include "puzzle/BoardTypes.h"
#include "puzzle/CellMatrix.h"

namespace {

using Side = BoardState::Side;

// A type matrix from rows written top (largest y) first: 'S' start, 'E' end, 'N' necessary,
// 'x' obstacle, '.' a standard cell.
CellMatrix Types(const std::vector<std::string>& rows) {
  const auto h = static_cast<std::int32_t>(rows.size());
  const auto w = static_cast<std::int32_t>(rows[0].size());
  CellMatrix types(w, h, BoardTypes::standart);
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      switch (rows[std::size_t(h - 1 - y)][std::size_t(x)]) {
        case 'S': types(x, y) = BoardTypes::start; break;
        case 'E': types(x, y) = BoardTypes::end; break;
        case 'N': types(x, y) = BoardTypes::necessary; break;
        case 'x': types(x, y) = BoardTypes::empty; break;
        default: break;
      }
    }
  }
  return types;
}

// A piece written as the level text writes it: columns separated by '|', each from y = 0 up
// ("1|0" is a block with a hole right of it, "11" a column of two).
CellMatrix Shape(const std::string& text) {
  std::vector<std::string> columns{""};
  for (char c : text) {
    if (c == '|') {
      columns.emplace_back();
    } else {
      columns.back() += c;
    }
  }
  CellMatrix shape(static_cast<std::int32_t>(columns.size()),
                   static_cast<std::int32_t>(columns[0].size()));
  for (std::size_t x = 0; x < columns.size(); ++x) {
    for (std::size_t y = 0; y < columns[x].size(); ++y) {
      shape(std::int32_t(x), std::int32_t(y)) = columns[x][y] == '1' ? 1 : 0;
    }
  }
  return shape;
}

// 4 x 3: start 0x0, end 3x2, obstacle 1x1, necessary 2x1.
const std::vector<std::string> kDropBoard = {
    "...E",
    ".xN.",
    "S...",
};

}  // namespace

TEST(BoardState, TheDropRuleAcceptsOnlySolidBlocksOnFreeUsableCells) {
  struct Case {
    const char* what;
    const char* shape;
    Cell anchor;
    bool possible;
  };
  const Case cases[] = {
      {"a block on a free cell", "1", {1, 0}, true},
      {"a block on a necessary cell", "1", {2, 1}, true},
      {"a block on the start", "1", {0, 0}, false},
      {"a block on the end", "1", {3, 2}, false},
      {"a block on an obstacle", "1", {1, 1}, false},
      {"a block on the other piece", "1", {2, 0}, false},
      {"a block off the board", "1", {4, 0}, false},
      {"a block below the board", "1", {1, -1}, false},
      {"a hole beyond the right edge", "1|0", {3, 0}, true},
      {"a block beyond the right edge", "1|1", {3, 0}, false},
      {"a hole on the start", "01", {0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardState state;
    state.Build(Types(kDropBoard));
    const auto other = state.AddPiece(Shape("1"));
    state.Place(other, {2, 0});
    const auto piece = state.AddPiece(Shape(c.shape));
    EXPECT_EQ(state.CanDrop(piece, c.anchor), c.possible);
  }
}

TEST(BoardState, ABlockOffTheBoardIsRefusedButKeepsItsActiveColour) {
  BoardState state;
  state.Build(Types(kDropBoard));
  const PlacementRules::DropCheck check = state.CheckDrop(Shape("1|1"), {3, 1});
  EXPECT_FALSE(check.possible);
  EXPECT_EQ(check.activeColour.At({0, 0}), 1);  // on a free cell
  EXPECT_EQ(check.activeColour.At({1, 0}), 1);  // off the board, still active
  const PlacementRules::DropCheck onEnd = state.CheckDrop(Shape("1"), {3, 2});
  EXPECT_EQ(onEnd.activeColour.At({0, 0}), 0);
}

TEST(BoardState, ADropAndALiftLeaveTheFillAsItWasAndTheEndsCovered) {
  BoardState state;
  state.Build(Types(kDropBoard));
  const CellMatrix before = state.boardFillMatrix;
  EXPECT_EQ(before.At({0, 0}), 1);
  EXPECT_EQ(before.At({3, 2}), 1);

  const auto piece = state.AddPiece(Shape("11|01"));  // blocks at 0x0, 0x1, 1x1 of the piece
  const std::vector<BoardState::Covered> covered = state.Place(piece, {0, 1});
  const std::vector<BoardState::Covered> expected = {
      {{0, 0}, {0, 1}}, {{0, 1}, {0, 2}}, {{1, 1}, {1, 2}}};
  EXPECT_EQ(covered, expected);
  EXPECT_EQ(state.PieceAt({1, 2}), piece);
  EXPECT_FALSE(state.CanDrop(piece, {0, 1}));  // it already lies on the board

  EXPECT_EQ(state.Lift(piece), expected);
  EXPECT_EQ(state.boardFillMatrix, before);
  EXPECT_EQ(state.PieceAt({1, 2}), BoardState::noPiece);
  EXPECT_TRUE(state.Lift(piece).empty());  // a second lift has nothing to take
}

TEST(BoardState, ABoardWithoutAStartKeepsTheStartOfTheBuildBefore) {
  BoardState state;
  state.Build(Types({"..E", "...", "S.."}));
  state.Build(Types({"E..", "...", "..."}));  // the home level: an end only
  EXPECT_EQ(state.startPoint, (Cell{0, 0}));
  EXPECT_EQ(state.endPoint, (Cell{0, 2}));
  EXPECT_EQ(state.boardFillMatrix.At({0, 0}), 1);
}

TEST(BoardState, ADropDrawsEveryJoinedPairInScanOrderAndALiftDeletesTowardsUncovered) {
  // 3 x 2: start 0x0, end 2x1.
  BoardState state;
  state.Build(Types({"..E", "S.."}));
  const auto column = state.AddPiece(Shape("11"));
  state.Place(column, {1, 0});
  const BoardState::Evaluation drop = state.Evaluate();
  const std::vector<BoardState::Link> drawn = {
      {{{0, 0}, Side::right}, {{1, 0}, Side::left}},
      {{{1, 0}, Side::top}, {{1, 1}, Side::down}},
      {{{1, 1}, Side::right}, {{2, 1}, Side::left}},
  };
  EXPECT_EQ(drop.drawnLines, drawn);
  EXPECT_TRUE(drop.deletedLines.empty());

  state.Lift(column);
  const BoardState::Evaluation lift = state.Evaluate();
  // Every covered cell beside an uncovered one loses its line that way, drawn or not.
  const std::vector<BoardState::Line> deleted = {
      {{0, 0}, Side::right}, {{0, 0}, Side::top}, {{2, 1}, Side::left}, {{2, 1}, Side::down}};
  EXPECT_EQ(lift.deletedLines, deleted);
  EXPECT_TRUE(lift.drawnLines.empty());
  EXPECT_TRUE(lift.route.empty());
  EXPECT_TRUE(state.Evaluate().connected.empty());  // nothing changed since
}

TEST(BoardState, TheFloodSwitchesNeighboursLeftRightDownUpBeforeGoingDeeper) {
  // Covered cells by hand: '#' covered, '.' free; the start at 0x0.
  struct Case {
    std::vector<std::string> rows;
    std::vector<Cell> order;
  };
  const Case cases[] = {
      // Both neighbours of the start are switched on before either is entered, so 0x1 is
      // already connected when 1x1 looks left.
      {{"#.#",
        "###",
        "S#."},
       {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}, {0, 2}}},
      // An island the start never reaches stays off.
      {{"#.#",
        "..#",
        "S#."},
       {{1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0]);
    BoardState state;
    const auto h = static_cast<std::int32_t>(c.rows.size());
    const auto w = static_cast<std::int32_t>(c.rows[0].size());
    state.Build(CellMatrix(w, h, BoardTypes::standart));
    state.startPoint = {0, 0};
    for (std::int32_t y = 0; y < h; ++y) {
      for (std::int32_t x = 0; x < w; ++x) {
        if (c.rows[std::size_t(h - 1 - y)][std::size_t(x)] != '.') state.boardFillMatrix(x, y) = 1;
      }
    }
    state.ResetConnections();
    EXPECT_EQ(state.Flood({0, 0}), c.order);
    for (Cell cell : c.order) EXPECT_TRUE(state.IsConnected(cell)) << cell;
    EXPECT_TRUE(state.Flood({0, 0}).empty());  // a second flood finds everything switched on
  }
}

TEST(BoardState, ProgressCountsReachableNecessaryCellsOrConnectedPieces) {
  // Necessary cells: the count is how many the start reaches, whether the end is reached or
  // not; no route while one is missing.
  {
    BoardState state;
    state.Build(Types({"N..E", "S..N"}));  // necessary 0x1 and 3x0
    const auto row = state.AddPiece(Shape("1|1|1"));
    state.Place(row, {1, 0});  // reaches 3x0 and, beside it, the end
    BoardState::Evaluation result = state.Evaluate();
    EXPECT_EQ(result.progress, 1);
    EXPECT_TRUE(result.route.empty());
    const auto corner = state.AddPiece(Shape("1"));
    state.Place(corner, {0, 1});
    result = state.Evaluate();
    EXPECT_EQ(result.progress, 2);
    ASSERT_FALSE(result.route.empty());
    EXPECT_EQ(result.route.back(), state.endPoint);
  }
  // No necessary cells: the count is the pieces the flood reached; a lift forgets them all and
  // counts again only what is still connected.
  {
    BoardState state;
    state.Build(Types({"....E", "S...."}));
    const auto near = state.AddPiece(Shape("1"));
    const auto far = state.AddPiece(Shape("1"));
    const auto island = state.AddPiece(Shape("1"));
    state.Place(near, {1, 0});
    EXPECT_EQ(state.Evaluate().progress, 1);
    state.Place(far, {2, 0});
    EXPECT_EQ(state.Evaluate().progress, 2);
    state.Place(island, {0, 1});
    EXPECT_EQ(state.Evaluate().progress, 3);
    state.Lift(near);
    const BoardState::Evaluation lift = state.Evaluate();
    EXPECT_EQ(lift.progress, 1);  // only the piece above the start is still connected
    EXPECT_TRUE(state.IsConnectedWithStart(island));
    EXPECT_FALSE(state.IsConnectedWithStart(far));
    EXPECT_EQ(lift.connected, (std::vector<Cell>{{0, 1}}));
  }
}

TEST(BoardState, TheRouteRunsFromBesideTheStartThroughEveryNecessaryCellToTheEnd) {
  BoardState state;
  state.Build(Types({"N.E", "S.."}));  // necessary 0x1
  const auto bottom = state.AddPiece(Shape("1|1"));
  state.Place(bottom, {1, 0});
  const auto top = state.AddPiece(Shape("1|1"));
  state.Place(top, {0, 1});
  const BoardState::Evaluation result = state.Evaluate();
  // The shortest way through 0x1 goes up from the start, not along the bottom row.
  EXPECT_EQ(result.route, (std::vector<Cell>{{0, 1}, {1, 1}, {2, 1}}));
  EXPECT_EQ(result.progress, 1);
}

TEST(BoardState, ARestartClearsTheFillWhileThePiecesStillLieUntilLifted) {
  BoardState state;
  state.Build(Types({"..E", "S.."}));
  const auto piece = state.AddPiece(Shape("11"));
  state.Place(piece, {1, 0});
  state.ClearFill();
  EXPECT_EQ(state.boardFillMatrix.At({1, 0}), 0);
  EXPECT_EQ(state.AnchorOf(piece), (Cell{1, 0}));
  state.Lift(piece);
  const BoardState::Evaluation lift = state.Evaluate();
  EXPECT_FALSE(state.AnchorOf(piece));
  EXPECT_TRUE(lift.connected.empty());
  EXPECT_EQ(lift.progress, 0);
}
