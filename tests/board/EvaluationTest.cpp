// What the board makes of each drop and lift: lines between covered neighbours, the connected
// look flooding out from the start, the progress it shows and the route it finds; a lift
// switches off whatever it cut from the start.
#include <gtest/gtest.h>

#include <vector>

#include "board/BoardScene.h"

using boardtest::BoardScene;

namespace {

// The cells of the glow list's objects, in list order.
std::vector<Cell> CellsOf(const BoardManager& board) {
  std::vector<Cell> out;
  for (const auto& object : board.glowObjectList) {
    bool found = false;
    for (std::int32_t x = 0; x < board.boardSize.x && !found; ++x) {
      for (std::int32_t y = 0; y < board.boardSize.y && !found; ++y) {
        if (board.boardBlockMatrix.At({x, y}) == object.get()) {
          out.push_back({x, y});
          found = true;
        }
      }
    }
    if (!found) out.push_back({-1, -1});
  }
  return out;
}

}  // namespace

// Level 3: 3 x 3, start 0x0, end 2x0, necessary 0x2; a block and a column of two.
TEST_F(BoardScene, ADropDrawsLinesFloodsFromTheStartAndCountsTheNecessaryCellsReached) {
  Build();
  Play(3);
  BlockGroup& block = Piece(0);
  BlockGroup& column = Piece(1);

  // Start, block and end in a row: connected, but the necessary cell is missed, so no route.
  Drag(block, {{1, 0}});
  ASSERT_TRUE(block.onBoard);
  EXPECT_TRUE(board->lastRoute.empty());
  EXPECT_FALSE(Config::isGameBusy);
  EXPECT_TRUE(LinesAt({0, 0})->connectRight);
  EXPECT_TRUE(LinesAt({1, 0})->connectLeft);
  EXPECT_TRUE(LinesAt({1, 0})->connectRight);
  EXPECT_TRUE(LinesAt({2, 0})->connectLeft);
  EXPECT_FALSE(LinesAt({1, 0})->connectTop);
  EXPECT_EQ(CellsOf(*board), (std::vector<Cell>{{1, 0}, {2, 0}}));
  EXPECT_TRUE(LinesAt({1, 0})->isConnected);
  EXPECT_TRUE(LinesAt({2, 0})->isConnected);
  EXPECT_TRUE(block.isConnecttedWithStartPoint);
  EXPECT_EQ(board->PathProgressCount(), 0);

  // The column reaches the necessary cell: the route goes there and back, then on to the end.
  Drag(column, {{0, 1}});
  ASSERT_TRUE(column.onBoard);
  EXPECT_EQ(board->PathProgressCount(), 1);
  EXPECT_EQ(board->lastRoute,
            (std::vector<Cell>{{0, 1}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}));
  EXPECT_TRUE(Config::isGameBusy);
  EXPECT_TRUE(LinesAt({0, 0})->connectTop);
  EXPECT_TRUE(LinesAt({0, 1})->connectDown);
  EXPECT_TRUE(LinesAt({0, 1})->connectTop);
  EXPECT_TRUE(LinesAt({0, 2})->connectDown);
  EXPECT_TRUE(column.isConnecttedWithStartPoint);
}

// Level 4: 6 x 2, start 0x0, end 5x1; blocks A and B and a row of two C, laid 1x0, 2x0, 3x0.
TEST_F(BoardScene, LiftingALinkSwitchesOffWhatItCutFromTheStart) {
  Build();
  Play(4);
  BlockGroup& a = Piece(0);
  BlockGroup& b = Piece(1);
  BlockGroup& c = Piece(2);
  Drag(a, {{1, 0}});
  Drag(b, {{2, 0}});
  Drag(c, {{3, 0}});
  ASSERT_TRUE(a.onBoard && b.onBoard && c.onBoard);
  for (Cell cell : {Cell{1, 0}, Cell{2, 0}, Cell{3, 0}, Cell{4, 0}}) {
    EXPECT_TRUE(LinesAt(cell)->isConnected) << cell;
  }
  EXPECT_EQ(board->PathProgressCount(), 3);  // no necessary cells: the pieces joined to the start
  EXPECT_TRUE(board->lastRoute.empty());
  LineDrawer* cFirst = LinesAt({3, 0});
  LineDrawer* cSecond = LinesAt({4, 0});
  LineDrawer* aLines = LinesAt({1, 0});

  // Pick up the link: the block before it stays connected, the row after it goes dark.
  Down(OnPiece(b));
  ASSERT_TRUE(b.isOnDrag);
  EXPECT_TRUE(aLines->isConnected);
  EXPECT_TRUE(a.isConnecttedWithStartPoint);
  EXPECT_FALSE(cFirst->isConnected);
  EXPECT_FALSE(cSecond->isConnected);
  EXPECT_FALSE(c.isConnecttedWithStartPoint);
  EXPECT_FALSE(b.isConnecttedWithStartPoint);
  EXPECT_EQ(board->PathProgressCount(), 1);
  // The lines into the gap are taken back; the row's own line stays.
  EXPECT_FALSE(aLines->connectRight);
  EXPECT_FALSE(cFirst->connectLeft);
  EXPECT_TRUE(cFirst->connectRight);

  // Put it back: everything floods on again.
  const glm::vec2 finger = FingerFor(b, {2, 0});
  Move(finger);
  Frames(2);
  Up(finger);
  ASSERT_TRUE(b.onBoard);
  EXPECT_TRUE(cFirst->isConnected);
  EXPECT_TRUE(cSecond->isConnected);
  EXPECT_EQ(board->PathProgressCount(), 3);
}
