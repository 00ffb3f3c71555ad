// Hints come in piece order, one a request, up to the last piece that has an anchor; a level
// record with more anchors than pieces, or anchors off the board, gets no hint past its pieces
// and no hint block off the board; the hints of a board vanish with it.
#include <gtest/gtest.h>

#include <algorithm>

#include "hints/HintScene.h"

using hinttest::HintScene;

TEST_F(HintScene, HintsComeInPieceOrderUpToTheLastPieceWithAnAnchor) {
  struct Case {
    int level;
    std::size_t hints;  // hints the level offers
    bool warned;        // the record names anchors for pieces it does not have
  };
  const Case cases[] = {
      {1, 3, false},  // three pieces, three anchors
      {2, 1, false},  // one piece: the second request finds nothing left
      {3, 2, false},  // three pieces, two anchors
      {4, 1, true},   // one piece, three anchors
  };
  BuildHints();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Play(c.level);
    const std::vector<Cell>& anchors = levels->GetLevelPaths(c.level);
    for (std::size_t request = 0; request <= c.hints; ++request) {
      SCOPED_TRACE("request " + std::to_string(request));
      hints->hintUsed = false;
      log.lines.clear();
      hints->ShowHint();
      Frames(1);
      EXPECT_TRUE(hints->hintUsed) << "every request counts as a hint used";
      const std::size_t shown = std::min(request + 1, c.hints);
      EXPECT_EQ(hints->currentHintCount, static_cast<std::int32_t>(shown));
      ASSERT_EQ(hints->hintObjectList.size(), shown);
      if (request < c.hints) {
        ExpectHintGhost(request, anchors[request]);
        for (std::size_t earlier = 0; earlier < request; ++earlier) {
          ExpectHintGhost(earlier, anchors[earlier]);
        }
      } else {
        EXPECT_EQ(WarningsWith("extra anchors are not hinted"), c.warned ? 1u : 0u);
      }
    }
    Settle();
  }
}

TEST_F(HintScene, AnchorsOffTheBoardPlaceTheGhostButRecordOnlyCellsOnTheBoard) {
  BuildHints();
  Play(5);
  log.lines.clear();
  for (int request = 0; request < 3; ++request) hints->ShowHint();
  Frames(1);
  ASSERT_EQ(hints->currentHintCount, 3);
  ExpectHintGhost(0, {3, 1});
  ExpectHintGhost(1, {9, 9});
  ExpectHintGhost(2, {-1, 2});
  // The row's first block and the block past the hole are on the board; nothing else is.
  EXPECT_EQ(RecordedCells(), (std::vector<Cell>{{0, 2}, {3, 1}}));
  EXPECT_EQ(hints->fakeBlockMatrix.At({3, 1}), GhostBlock(0, 0, 0));
  EXPECT_EQ(hints->fakeBlockMatrix.At({0, 2}), GhostBlock(2, 1, 0));
  // The two hints with blocks off the board say so; the hole off the board is no fault.
  EXPECT_EQ(WarningsWith("lie off the 4 x 3 board"), 2u);
  EXPECT_EQ(WarningsWith("1 block(s) of hint 0 at 3x1"), 1u);
  EXPECT_EQ(WarningsWith("1 block(s) of hint 1 at 9x9"), 1u);
  // The board's own calls at such cells find nothing to show or hide.
  hints->FadeOffFakeBlock({4, 1});
  hints->FadeOnFakeBlock({-1, 2});
  EXPECT_TRUE(HintShownAt({3, 1}));
}

TEST_F(HintScene, TheHintsOfABoardVanishWithIt) {
  enum class Way { reset, nextBoard, solved };
  const Way ways[] = {Way::reset, Way::nextBoard, Way::solved};
  BuildHints();
  for (Way way : ways) {
    SCOPED_TRACE(static_cast<int>(way));
    Play(1);
    hints->ShowHint();
    hints->ShowHint();
    ASSERT_EQ(hints->hintObjectList.size(), 2u);
    const std::vector<engine::Ref<engine::GameObject>> ghosts = hints->hintObjectList;
    switch (way) {
      case Way::reset:
        hints->ResetHints();
        break;
      case Way::nextBoard:
        Play(2);
        break;
      case Way::solved:
        Settle();
        Drag(Piece(0), {{1, 0}});
        Drag(Piece(1), {{2, 0}});
        Drag(Piece(2), {{3, 0}});
        ASSERT_TRUE(Config::isGameBusy) << "the level is solved";
        break;
    }
    Frames(1);
    for (const auto& ghost : ghosts) EXPECT_FALSE(ghost) << "the ghost is gone";
    EXPECT_EQ(hints->currentHintCount, 0);
    EXPECT_TRUE(hints->hintObjectList.empty());
    EXPECT_TRUE(RecordedCells().empty());
    EXPECT_EQ(hints->fakeBlockMatrix.Width(), board->boardSize.x);
    EXPECT_EQ(hints->fakeBlockMatrix.Height(), board->boardSize.y);
    if (way == Way::solved) continue;
    // The board's hints start over from its first piece.
    hints->ShowHint();
    Frames(1);
    ExpectHintGhost(0, levels->GetLevelPaths(levels->levelID)[0]);
    Settle();
  }
}
