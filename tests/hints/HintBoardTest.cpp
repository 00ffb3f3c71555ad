// Hints on a board in play: placed pieces in a hint's way fly home, a piece under the finger is
// left alone, real blocks hide the hint blocks they cover until lifted, a board being completed
// gets no hint at all and a hint asked for while the pieces are locked shows as they unlock.
#include <gtest/gtest.h>

#include <algorithm>

#include "hints/HintScene.h"

using hinttest::HintScene;

namespace {

void ExpectNearXZ(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace

TEST_F(HintScene, PiecesInAHintsWayFlyHomeAndTheGhostShows) {
  BuildHints();
  Play(1);
  // Piece 1 on hint 0's cell, piece 0 away from its anchor, piece 2 on its own anchor.
  Drag(Piece(1), {{1, 0}});
  Drag(Piece(0), {{2, 1}});
  Drag(Piece(2), {{3, 0}});
  for (int q = 0; q < 3; ++q) ASSERT_TRUE(Piece(q).onBoard) << "piece " << q;
  ASSERT_FALSE(Config::isGameBusy);

  hints->ShowHint();
  // Both the piece in the way and the hinted piece itself are lifted at once and fly home.
  for (int q : {0, 1}) {
    SCOPED_TRACE(q);
    EXPECT_FALSE(Piece(q).onBoard);
    EXPECT_TRUE(Piece(q).isBusy);
  }
  EXPECT_TRUE(Piece(2).onBoard) << "a piece clear of the hint stays";
  EXPECT_EQ(board->boardFillMatrix(1, 0), 0);
  EXPECT_EQ(board->boardFillMatrix(2, 1), 0);
  EXPECT_EQ(board->boardBlockMatrix.At({1, 0}), nullptr);
  EXPECT_EQ(board->boardFillMatrix(3, 0), 1);
  EXPECT_TRUE(HintShownAt({1, 0}));
  Settle();
  for (int q : {0, 1}) {
    SCOPED_TRACE(q);
    EXPECT_FALSE(Piece(q).isBusy);
    ExpectNearXZ(Piece(q).transform().position(), Piece(q).firstPoint->position());
  }
  Frames(1);
  ExpectHintGhost(0, {1, 0});

  // Hint 1 has nothing in its way; hint 2 lies where piece 2 is, which goes home.
  hints->ShowHint();
  EXPECT_TRUE(Piece(2).onBoard);
  hints->ShowHint();
  EXPECT_FALSE(Piece(2).onBoard);
  EXPECT_TRUE(Piece(2).isBusy);
  EXPECT_EQ(board->boardFillMatrix(3, 0), 0);
  EXPECT_EQ(board->boardFillMatrix(3, 1), 0);
  EXPECT_TRUE(HintShownAt({3, 0}));
  EXPECT_TRUE(HintShownAt({3, 1}));
  Settle();
  ExpectHintGhost(2, {3, 0});
}

TEST_F(HintScene, APieceUnderTheFingerIsLeftAlone) {
  BuildHints();
  Play(1);
  Drag(Piece(1), {{1, 0}});
  ASSERT_TRUE(Piece(1).onBoard);

  // The finger lifts piece 1 off hint 0's cell and holds it over 2x1.
  BlockGroup& held = Piece(1);
  Down(OnPiece(held));
  ASSERT_TRUE(held.isOnDrag);
  Move(FingerFor(held, {2, 1}));
  Frames(2);
  const glm::vec3 before = held.transform().position();

  // Hint 0 lies where the piece was; hint 1 is the held piece's own.
  hints->ShowHint();
  hints->ShowHint();
  Frames(1);
  EXPECT_TRUE(held.isOnDrag);
  EXPECT_TRUE(held.isThisDragging);
  EXPECT_FALSE(held.isBusy) << "no flight home was started";
  ExpectNearXZ(held.transform().position(), before);
  EXPECT_TRUE(Piece(0).isBusy) << "the other hinted piece is sent home";

  // The finger carries on and drops the piece on its anchor, hiding its hint.
  const glm::vec2 finger = FingerFor(held, {2, 0});
  Move(finger);
  Frames(2);
  ExpectNearXZ(held.transform().position(), CellPosition({2, 0}), 0.05f);
  Up(finger);
  EXPECT_TRUE(held.onBoard);
  EXPECT_EQ(held.onBoardPosition, (Cell{2, 0}));
  EXPECT_FALSE(HintShownAt({2, 0}));
  EXPECT_TRUE(HintShownAt({1, 0}));
}

TEST_F(HintScene, RealBlocksHideTheHintBlocksTheyCoverUntilLifted) {
  BuildHints();
  Play(1);
  for (int request = 0; request < 3; ++request) hints->ShowHint();
  Settle();
  ASSERT_EQ(RecordedCells(), (std::vector<Cell>{{1, 0}, {2, 0}, {3, 0}, {3, 1}}));

  struct Case {
    int piece;
    Cell at;
    std::vector<Cell> hidden;  // the hint blocks the piece covers there
  };
  const Case cases[] = {
      {2, {3, 0}, {{3, 0}, {3, 1}}},  // exactly on its own hint: all of it
      {2, {2, 0}, {{2, 0}}},          // over another hint's cell and a free one
      {0, {3, 1}, {{3, 1}}},          // one block of a longer hint
      {1, {1, 1}, {}},                // beside every hint
  };
  const std::vector<Cell> all = RecordedCells();
  for (const Case& c : cases) {
    SCOPED_TRACE("piece " + std::to_string(c.piece) + " at " + std::to_string(c.at.x) + "x" +
                 std::to_string(c.at.y));
    BlockGroup& piece = Piece(c.piece);
    Drag(piece, {c.at});
    ASSERT_TRUE(piece.onBoard);
    for (Cell cell : all) {
      const bool covered = std::find(c.hidden.begin(), c.hidden.end(), cell) != c.hidden.end();
      EXPECT_EQ(HintShownAt(cell), !covered) << cell.x << "x" << cell.y;
    }
    // Lifted by the finger and let go off the board: it flies home and its cells show again.
    Down(OnPiece(piece));
    ASSERT_TRUE(piece.isOnDrag);
    for (Cell cell : all) EXPECT_TRUE(HintShownAt(cell)) << cell.x << "x" << cell.y;
    Move(ScreenOf(CellPosition({-4, -4})));
    Frames(2);
    Up(ScreenOf(CellPosition({-4, -4})));
    Settle();
    EXPECT_FALSE(piece.onBoard);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(Ghost(k)->activeSelf());
  }
}

TEST_F(HintScene, ACompletingBoardGetsNoHintAndALockedOneGetsItAsThePiecesUnlock) {
  enum class Lock { solved, gameBusy, piecesLocked, intro };
  struct Case {
    Lock lock;
    bool shownOnUnlock;  // the hint waits for the pieces instead of being dropped
  };
  const Case cases[] = {{Lock::solved, false},
                        {Lock::gameBusy, false},
                        {Lock::piecesLocked, true},
                        {Lock::intro, true}};
  BuildHints();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.lock));
    Config::isGameBusy = false;
    Play(1);
    switch (c.lock) {
      case Lock::solved:
        Drag(Piece(0), {{1, 0}});
        Drag(Piece(1), {{2, 0}});
        Drag(Piece(2), {{3, 0}});
        ASSERT_TRUE(Config::isGameBusy);
        break;
      case Lock::gameBusy:
        Drag(Piece(1), {{1, 0}});
        Config::isGameBusy = true;
        break;
      case Lock::piecesLocked:
        Drag(Piece(1), {{1, 0}});
        pieces->setBlockGroupsToUnmovable();
        break;
      case Lock::intro:
        // A board just built, its pieces still rising and locked.
        Raise(1);
        Seconds(1.0f);
        break;
    }
    const BoardState state = State();
    std::vector<bool> placed;
    for (int q = 0; q < 3; ++q) placed.push_back(Piece(q).onBoard);
    hints->hintUsed = false;
    hints->ShowHint();
    Frames(1);
    EXPECT_TRUE(hints->hintUsed);
    EXPECT_EQ(hints->currentHintCount, 0);
    EXPECT_TRUE(hints->hintObjectList.empty());
    EXPECT_TRUE(RecordedCells().empty());
    EXPECT_TRUE(State() == state) << "no piece was pulled off the board";
    for (int q = 0; q < 3; ++q) {
      EXPECT_EQ(Piece(q).onBoard, placed[std::size_t(q)]) << "piece " << q;
      EXPECT_FALSE(Piece(q).isBusy) << "piece " << q;
    }
    if (c.lock == Lock::solved) {
      Seconds(4.0f);  // the completion runs on to the next board, which drops the request
      EXPECT_EQ(hints->currentHintCount, 0);
      continue;
    }
    if (c.lock == Lock::gameBusy) Config::isGameBusy = false;
    if (c.lock == Lock::piecesLocked) {
      Frames(30);
      EXPECT_EQ(hints->currentHintCount, 0) << "still locked";
      for (int q = 0; q < 3; ++q) Piece(q).isUnmovable = false;
    }
    Seconds(1.0f);  // the intro's pieces unlock at 1.5 s
    EXPECT_EQ(hints->currentHintCount, c.shownOnUnlock ? 1 : 0);
    if (c.shownOnUnlock) ExpectHintGhost(0, {1, 0});
  }
  // A granted hint still waiting when the next board is built is that board's no more.
  Raise(1);
  Frames(1);
  hints->ShowHint();
  Raise(2);
  Seconds(2.0f);
  EXPECT_EQ(hints->currentHintCount, 0);
  hints->ShowHint();
  EXPECT_EQ(hints->currentHintCount, 1);
}

TEST_F(HintScene, AHintAsThePiecesUnlockLiesOnTheBoardsHeightWhileFarCellsStillRise) {
  BuildHints();
  Raise(6);
  int frames = 0;
  while (Piece(0).isUnmovable && frames++ < 180) Frames(1);
  ASSERT_FALSE(Piece(0).isUnmovable);
  engine::GameObject* cell = board->boardObjectMatrix.At({7, 6});
  ASSERT_LT(cell->transform().position().y, -0.5f) << "the far corner is still on its way up";
  hints->ShowHint();
  Frames(1);
  ExpectHintGhost(0, {7, 6});
}
