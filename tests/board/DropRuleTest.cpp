// The drop rule: a piece lands only where every solid block falls on a free cell that takes a
// block (holes may lie anywhere), each block shows whether its cell can take it, the ghost
// previews a legal drop, and a drop followed by a lift leaves the board as it was.
#include <gtest/gtest.h>

#include <vector>

#include "board/BoardScene.h"
#include "scene/Block.h"

using boardtest::BoardScene;
using boardtest::ExpectNearXZ;

namespace {

std::vector<bool> UnableBlocks(BlockGroup& piece) {
  std::vector<bool> out;
  for (std::int32_t i = 0; i < piece.size.x; ++i) {
    for (std::int32_t j = 0; j < piece.size.y; ++j) {
      out.push_back(piece.BlockObject(i, j)->GetComponent<Block>()->isUnable);
    }
  }
  return out;
}

}  // namespace

// Level 1: 4 x 3, start 0x0, end 3x2, obstacle 1x1, necessary 2x1. Piece 0 is a block, piece 1
// a block with a hole after it, piece 2 two blocks in a row.
TEST_F(BoardScene, TheDropRuleTakesOnlyFreeCellsThatAcceptABlock) {
  Build();
  Play(1);
  struct Case {
    const char* what;
    int piece;
    Cell anchor;
    bool possible;
    std::vector<bool> unable;  // per block, in matrix order
  };
  const Case cases[] = {
      {"a free cell", 0, {1, 0}, true, {false}},
      {"a necessary cell", 0, {2, 1}, true, {false}},
      {"the start", 0, {0, 0}, false, {true}},
      {"the end", 0, {3, 2}, false, {true}},
      {"an obstacle", 0, {1, 1}, false, {true}},
      {"off the right edge", 0, {4, 0}, false, {false}},
      {"off the bottom edge", 0, {0, -1}, false, {false}},
      {"a hole off the right edge", 1, {3, 0}, true, {false, false}},
      {"a hole over an obstacle", 1, {0, 1}, true, {false, false}},
      {"a block off the right edge", 2, {3, 0}, false, {false, false}},
      {"a block on an obstacle", 2, {0, 1}, false, {false, true}},
      {"two free cells", 2, {1, 0}, true, {false, false}},
  };
  auto check = [this](const Case& c) {
    SCOPED_TRACE(c.what);
    BlockGroup& piece = Piece(c.piece);
    EXPECT_EQ(board->CheckDropIsPossible(piece, c.anchor.x, c.anchor.y), c.possible);
    EXPECT_EQ(piece.isDropAvailable, c.possible);
    const Cell withdrawn{-1, -1};
    EXPECT_EQ(piece.availablePositionOnBoard, c.possible ? c.anchor : withdrawn);
    EXPECT_EQ(UnableBlocks(piece), c.unable);
    for (int q = 0; q < 3; ++q) {
      // Only the piece that may drop shows its ghost.
      EXPECT_EQ(Piece(q).fakeObject->activeSelf(), c.possible && q == c.piece) << q;
    }
    if (c.possible) {
      auto* ghost = piece.fakeObject->GetComponent<BlockGroup>();
      ExpectNearXZ(ghost->BlockObject(0, 0)->transform().position(), CellPosition(c.anchor));
    }
  };
  for (const Case& c : cases) check(c);

  // Another piece's blocks refuse a drop just as the start does.
  board->MoveToBoard(Piece(1), {1, 2});  // a block on 1x2, its hole on 2x2
  check({"another piece", 0, {1, 2}, false, {true}});
  check({"half on another piece", 2, {0, 2}, false, {false, true}});
  check({"beside the hole of another piece", 0, {2, 2}, true, {false}});
}

TEST_F(BoardScene, ADropAndALiftLeaveTheMatricesAsTheyWere) {
  Build();
  Play(1);
  struct Case {
    int piece;
    Cell anchor;
    std::vector<Cell> covered;
  };
  const Case cases[] = {
      {0, {2, 1}, {{2, 1}}},
      {2, {1, 0}, {{1, 0}, {2, 0}}},
      {1, {3, 0}, {{3, 0}}},  // the hole lies off the board and covers nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    const BoardState before = State();
    BlockGroup& piece = Piece(c.piece);
    board->MoveToBoard(piece, c.anchor);
    EXPECT_TRUE(piece.onBoard);
    EXPECT_EQ(piece.onBoardPosition, c.anchor);
    EXPECT_EQ(piece.transform().parent(), &board->levelHolder->transform());
    for (Cell cell : c.covered) {
      EXPECT_EQ(board->boardFillMatrix[cell], 1) << cell;
      EXPECT_EQ(board->boardBlockMatrix.At(cell),
                piece.BlockObject(cell.x - c.anchor.x, cell.y - c.anchor.y))
          << cell;
    }
    EXPECT_EQ(board->boardFillMatrix[board->startPoint], 1);
    EXPECT_EQ(board->boardFillMatrix[board->endPoint], 1);
    // A block on the necessary cell wears the necessary look while it lies there.
    if (c.anchor == Cell{2, 1}) {
      EXPECT_TRUE(LinesAt({2, 1})->isOnNecesserayPoint);
    }
    engine::GameObject* onNecessary = board->boardBlockMatrix.At({2, 1});
    board->RemoveFromBoard(piece);
    EXPECT_FALSE(piece.onBoard);
    EXPECT_EQ(State(), before);
    if (c.anchor == Cell{2, 1}) {
      EXPECT_FALSE(onNecessary->GetComponent<LineDrawer>()->isOnNecesserayPoint);
    }
  }
}

TEST_F(BoardScene, AFingerDropsAPieceOnlyWhereTheRuleAllowsAndOtherwiseItFliesHome) {
  Build();
  Play(1);
  struct Case {
    const char* what;
    int piece;
    Cell anchor;
    bool lands;
  };
  const Case cases[] = {
      {"the start", 0, {0, 0}, false},
      {"the end", 0, {3, 2}, false},
      {"an obstacle", 0, {1, 1}, false},
      {"a necessary cell", 0, {2, 1}, true},
      {"a hole off the right edge", 1, {3, 0}, true},
      {"over another piece", 2, {2, 0}, false},  // its second block would lie on piece 1's
      {"two free cells", 2, {1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockGroup& piece = Piece(c.piece);
    const glm::vec3 home = piece.firstPoint->position();
    Drag(piece, {c.anchor});
    EXPECT_FALSE(piece.isOnDrag);
    EXPECT_FALSE(pieces->isThereDragObj);
    EXPECT_EQ(piece.onBoard, c.lands);
    if (c.lands) {
      EXPECT_EQ(piece.onBoardPosition, c.anchor);
      ExpectNearXZ(piece.BlockObject(0, 0)->transform().position(), CellPosition(c.anchor));
      EXPECT_FALSE(piece.isBusy);
    } else {
      EXPECT_TRUE(piece.isBusy);  // on its way home
      Seconds(0.6f);
      EXPECT_FALSE(piece.isBusy);
      ExpectNearXZ(piece.transform().position(), home);
      EXPECT_FALSE(piece.isDropAvailable);
    }
    for (int q = 0; q < 3; ++q) EXPECT_FALSE(Piece(q).fakeObject->activeSelf()) << q;
  }
}

TEST_F(BoardScene, TheLastCellTheAnchorEntersDecidesTheDrop) {
  Build();
  Play(1);
  struct Case {
    std::vector<Cell> over;
    bool lands;
    Cell at;
  };
  const Case cases[] = {
      {{{1, 0}, {0, 0}}, false, {}},       // a free cell, then the start
      {{{0, 0}, {1, 0}}, true, {1, 0}},    // the start, then a free cell
      {{{2, 1}, {1, 2}}, true, {1, 2}},    // two free cells: the later one
      {{{1, 2}, {5, 1}}, false, {}},       // off the board at last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.over.back());
    BlockGroup& piece = Piece(0);
    Drag(piece, c.over);
    EXPECT_EQ(piece.onBoard, c.lands);
    if (c.lands) {
      EXPECT_EQ(piece.onBoardPosition, c.at);
      board->RemoveFromBoard(piece);
      piece.GotoFirstPosition();
    }
    Seconds(0.6f);
  }
}
