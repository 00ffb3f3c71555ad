// The drop rule and fill writes on a small board, and the board's route question built on them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "puzzle/BoardTypes.h"
#include "puzzle/BoardRoute.h"
#include "puzzle/CellMatrix.h"
#include "puzzle/PlacementRules.h"

namespace {

// 4 x 3 board: start (0, 0), end (3, 2), obstacle (2, 0), necessary (1, 2).
struct SmallBoard {
  CellMatrix types{4, 3, BoardTypes::standart};
  CellMatrix fill;
  SmallBoard() {
    types(0, 0) = BoardTypes::start;
    types(3, 2) = BoardTypes::end;
    types(2, 0) = BoardTypes::empty;
    types(1, 2) = BoardTypes::necessary;
    fill = PlacementRules::EmptyFill(types.Size(), {0, 0}, {3, 2});
  }
};

CellMatrix Piece(int w, int h, std::vector<int> values) {
  CellMatrix m(w, h);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) m(x, y) = values[static_cast<std::size_t>(x * h + y)];
  return m;
}

}  // namespace

TEST(PlacementRules, DropNeedsEverySolidBlockOnAFreeUsableCell) {
  SmallBoard board;
  const CellMatrix bar = Piece(2, 1, {1, 1});      // two blocks along x
  const CellMatrix holeRight = Piece(2, 1, {1, 0});  // its second column is only a hole
  const CellMatrix dot = Piece(1, 1, {1});
  struct Case {
    const CellMatrix* piece;
    Cell anchor;
    bool possible;
  };
  const Case cases[] = {
      {&bar, {0, 1}, true},         // plain cells
      {&bar, {0, 2}, true},         // over the necessary cell
      {&bar, {3, 1}, false},        // one block past the right edge
      {&holeRight, {3, 1}, true},   // only a hole past the edge
      {&dot, {0, 0}, false},        // start
      {&dot, {3, 2}, false},        // end
      {&dot, {2, 0}, false},        // obstacle
      {&holeRight, {-1, 0}, false}, // the solid block lands on the start
      {&bar, {2, 2}, false},        // reaches the end cell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.anchor);
    EXPECT_EQ(PlacementRules::CanDrop(*c.piece, c.anchor, board.types, board.fill), c.possible);
  }
  // A block over another piece is refused too.
  PlacementRules::Place(dot, {1, 1}, board.fill);
  EXPECT_FALSE(PlacementRules::CanDrop(bar, {0, 1}, board.types, board.fill));
  EXPECT_TRUE(PlacementRules::CanDrop(bar, {2, 1}, board.types, board.fill));
}

TEST(PlacementRules, ColoursShowWhichBlocksSitBadly) {
  SmallBoard board;
  // At (2, 0): block [0, 0] on the obstacle, block [1, 0] on a free cell, block [1, 1] free.
  const CellMatrix piece = Piece(2, 2, {1, 0, 1, 1});
  auto check = PlacementRules::CheckDrop(piece, {2, 0}, board.types, board.fill);
  EXPECT_FALSE(check.possible);
  EXPECT_EQ(check.activeColour, Piece(2, 2, {0, 1, 1, 1}));  // the hole stays active
  // Past the edge: refused, but the block outside keeps the active colour.
  check = PlacementRules::CheckDrop(Piece(2, 1, {1, 1}), {3, 1}, board.types, board.fill);
  EXPECT_FALSE(check.possible);
  EXPECT_EQ(check.activeColour, Piece(2, 1, {1, 1}));
}

TEST(PlacementRules, DropThenLiftRestoresTheFill) {
  SmallBoard board;
  const CellMatrix before = board.fill;
  const CellMatrix piece = Piece(2, 2, {1, 1, 0, 1});
  PlacementRules::Place(piece, {1, 1}, board.fill);
  EXPECT_EQ(board.fill(1, 1), 1);
  EXPECT_EQ(board.fill(1, 2), 1);
  EXPECT_EQ(board.fill(2, 1), 0);
  EXPECT_EQ(board.fill(2, 2), 1);
  PlacementRules::Lift(piece, {1, 1}, board.fill);
  EXPECT_EQ(board.fill, before);
  EXPECT_EQ(board.fill(0, 0), 1);
  EXPECT_EQ(board.fill(3, 2), 1);
  // Writes that would fall off the matrix are skipped.
  PlacementRules::Place(piece, {3, 2}, board.fill);
  PlacementRules::Lift(piece, {-5, 9}, board.fill);
  EXPECT_EQ(board.fill(3, 2), 1);
}

TEST(PlacementRules, AnchorsFarOffTheBoardAreRefusedAndNeverWritten) {
  // The rule never fails: an anchor at the ends of the coordinate range is just off the board.
  SmallBoard board;
  const CellMatrix before = board.fill;
  const CellMatrix square = Piece(2, 2, {1, 1, 1, 1});
  const std::int32_t max = std::numeric_limits<std::int32_t>::max();
  const std::int32_t min = std::numeric_limits<std::int32_t>::min();
  const Cell anchors[] = {{max, 0}, {0, max}, {max, max}, {max - 1, max - 1}, {min, min}};
  for (Cell anchor : anchors) {
    SCOPED_TRACE(testing::Message() << anchor);
    auto check = PlacementRules::CheckDrop(square, anchor, board.types, board.fill);
    EXPECT_FALSE(check.possible);
    EXPECT_EQ(check.activeColour, CellMatrix(2, 2, 1));
    PlacementRules::Place(square, anchor, board.fill);
    PlacementRules::Lift(square, anchor, board.fill);
    EXPECT_EQ(board.fill, before);
  }
}

TEST(BoardRoute, RouteNeedsStartToEndThenEveryNecessaryCell) {
  // 3 x 3; start (0, 0), end (2, 0), necessary (1, 2).
  CellMatrix fill = PlacementRules::EmptyFill({3, 3}, {0, 0}, {2, 0});
  const std::vector<Cell> necessary{{1, 2}};
  EXPECT_TRUE(BoardRoute::availablePath({0, 0}, {2, 0}, fill, necessary).empty());
  fill(1, 0) = 1;  // start and end meet, the necessary cell is missed
  EXPECT_TRUE(BoardRoute::availablePath({0, 0}, {2, 0}, fill, necessary).empty());
  EXPECT_EQ(BoardRoute::availablePath({0, 0}, {2, 0}, fill, {}),
            (std::vector<Cell>{{1, 0}, {2, 0}}));
  fill(1, 1) = 1;
  fill(1, 2) = 1;
  EXPECT_EQ(BoardRoute::availablePath({0, 0}, {2, 0}, fill, necessary),
            (std::vector<Cell>{{1, 0}, {1, 1}, {1, 2}, {1, 1}, {1, 0}, {2, 0}}));
}

TEST(BoardRoute, CellsOfTypeInScanOrder) {
  CellMatrix types(3, 2, BoardTypes::standart);
  types(2, 0) = BoardTypes::necessary;
  types(0, 1) = BoardTypes::necessary;
  types(1, 0) = BoardTypes::necessary;
  types(1, 1) = BoardTypes::start;
  EXPECT_EQ(BoardRoute::CellsOfType(types, BoardTypes::necessary),
            (std::vector<Cell>{{0, 1}, {1, 0}, {2, 0}}));
  EXPECT_EQ(BoardRoute::LastCellOfType(types, BoardTypes::start), (Cell{1, 1}));
  EXPECT_FALSE(BoardRoute::LastCellOfType(types, BoardTypes::end));
}
