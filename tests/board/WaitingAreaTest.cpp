// The waiting area: where each level's pieces wait in front of the board (largest first, from
// alternate ends, one empty cell apart), which grid nodes can take a piece, and the side the
// next piece starts from carried from level to level.
#include <gtest/gtest.h>

#include <vector>

#include "board/BoardScene.h"

using boardtest::BoardScene;

namespace {

glm::vec3 Local(const engine::Ref<engine::Transform>& point) { return point->localPosition(); }

void ExpectNear(const glm::vec3& got, const glm::vec3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

}  // namespace

TEST_F(BoardScene, PiecesWaitAtTheNodesOfTheirBoardSize) {
  Build();
  struct Case {
    int level;
    std::vector<std::int32_t> order;  // placement order of the piece indices
    // Each piece's wait point: its cell (0, 0) on its node, moved to the piece's centre.
    std::vector<glm::vec3> waitPoints;
  };
  const Case cases[] = {
      // 3 x 3, two single blocks: node (0, 0) at (-1, 0.5), then from the other end node
      // (1, 3) at (0, -1.5).
      {5, {0, 1}, {{-1.0f, 0.0f, 0.5f}, {0.0f, 0.0f, -1.5f}}},
      // 4 x 3: the row of three at node (2, 0) = (-2, -0.5), the L at node (5, 3) = (-2, -3.5),
      // the column of two at node (7, 1) = (-4, -3.5). The two equal sums keep index order.
      {6, {1, 2, 0}, {{-4.0f, 0.0f, -3.0f}, {-1.0f, 0.0f, -0.5f}, {-1.5f, 0.0f, -3.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    pieces->wayRight = true;
    Play(c.level);
    EXPECT_EQ(BlockGroupsManager::SortWaitingGroups(pieces->waitingBlockGroups), c.order);
    ASSERT_EQ(pieces->waitingBlockGroups.size(), c.waitPoints.size());
    for (std::size_t q = 0; q < c.waitPoints.size(); ++q) {
      SCOPED_TRACE(q);
      ExpectNear(Local(pieces->waitPoints[q]), c.waitPoints[q]);
      // The manager sits two cells before the board's corner, so the piece rests there.
      ExpectNear(Piece(static_cast<int>(q)).transform().position(),
                 board->levelHolder->transform().position() + glm::vec3(-2.0f, 0.0f, -2.0f) +
                     c.waitPoints[q]);
    }
  }
}

TEST_F(BoardScene, EqualSizesArePlacedInIndexOrderAndLargerOnesFirst) {
  Build();
  Play(1);  // sizes 1 x 1, 2 x 1, 2 x 1
  EXPECT_EQ(BlockGroupsManager::SortWaitingGroups(pieces->waitingBlockGroups),
            (std::vector<std::int32_t>{1, 2, 0}));
  Play(5);  // two 1 x 1
  EXPECT_EQ(BlockGroupsManager::SortWaitingGroups(pieces->waitingBlockGroups),
            (std::vector<std::int32_t>{0, 1}));
}

TEST_F(BoardScene, OnlyEvenNodesInsideTheWaitingBoardTakeAPiece) {
  Build();
  Play(6);  // a 4 x 3 board: 20 rows, 5 columns
  pieces->CreateWaitBoard();  // empty again
  ASSERT_EQ(pieces->waitFillBoard.size(), 20u);
  ASSERT_EQ(pieces->waitFillBoard[0].size(), 5u);
  BlockGroup& column = Piece(0);  // cells (0, 0) and (0, 1): nodes (k, l) and (k - 1, l - 1)
  struct Case {
    Cell node;
    bool fits;
  };
  const Case cases[] = {
      {{0, 0}, false},   // its second cell falls off row 0
      {{1, 1}, true},    // nodes (1, 1) and (0, 0)
      {{1, 0}, false},   // odd: blocked from the start
      {{2, 1}, false},   // odd
      {{2, 2}, true},
      {{19, 1}, true},   // the farthest row
      {{20, 2}, false},  // beyond it
      {{3, 5}, false},   // beyond the last column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.node);
    EXPECT_EQ(pieces->isFitBoardPos(c.node, column, column.size), c.fits);
  }
  // A placed piece keeps every node around its cells, diagonals too, from the next one.
  pieces->FillBoardForBlockGroup({1, 1}, column, column.size);
  for (Cell node : {Cell{1, 1}, Cell{2, 2}, Cell{3, 1}, Cell{1, 3}}) {
    EXPECT_FALSE(pieces->isFitBoardPos(node, column, column.size)) << node;
  }
  EXPECT_TRUE(pieces->isFitBoardPos({4, 4}, column, column.size));
}

TEST_F(BoardScene, TheSideToStartFromCarriesOverToTheNextLevel) {
  Build();
  // One piece a level on a 3 x 3 board: each level starts from the end the last one did not.
  const glm::vec3 leftEnd(-1.0f, 0.0f, 0.5f);    // node (0, 0)
  const glm::vec3 rightEnd(0.0f, 0.0f, -0.5f);   // node (0, 2), the first even one from the right
  const glm::vec3 expected[] = {leftEnd, rightEnd, leftEnd};
  for (const glm::vec3& want : expected) {
    Play(7);
    ExpectNear(Local(pieces->waitPoints[0]), want);
  }
  EXPECT_FALSE(pieces->wayRight);
}

TEST_F(BoardScene, TheOldPiecesWaitForTheCameraThenGo) {
  Build();
  Play(2);
  engine::Ref<engine::GameObject> old0(pieces->waitingBlockGroups[0].get());
  engine::Ref<engine::GameObject> old1(pieces->waitingBlockGroups[1].get());
  levels->levelID = 3;
  board->InitGame(3);
  // Detached where they stood, kept until the camera has arrived.
  ASSERT_EQ(pieces->previousBlockGroups.size(), 2u);
  EXPECT_EQ(old0->transform().parent(), nullptr);
  EXPECT_EQ(pieces->waitingBlockGroups.size(), 2u);
  EXPECT_NE(pieces->waitingBlockGroups[0].get(), old0.get());
  pieces->DestroyPreviousBlockGroups();
  Frames(1);
  EXPECT_FALSE(old0);
  EXPECT_FALSE(old1);
  EXPECT_TRUE(pieces->previousBlockGroups.empty());
}
