// The one drag of the pieces through the real input path: which presses it refuses, a piece
// flying home beside a drag, and a finger held while the level it pressed in goes away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardScene.h"

using boardtest::BoardScene;

namespace {

// The drag as the manager and its pieces tell it: the phase, the held piece, and the flags
// that read them.
void ExpectNoDrag(const BlockGroupsManager& pieces, const BlockGroup& piece) {
  EXPECT_EQ(pieces.dragPhase(), DragPhase::idle);
  EXPECT_EQ(pieces.draggedPiece(), nullptr);
  EXPECT_FALSE(pieces.isThereDragObj);
  EXPECT_FALSE(piece.isOnDrag);
  EXPECT_FALSE(piece.isThisDragging);
}

void ExpectDragging(const BlockGroupsManager& pieces, const BlockGroup& piece) {
  EXPECT_EQ(pieces.dragPhase(), DragPhase::dragging);
  EXPECT_EQ(pieces.draggedPiece(), &piece);
  EXPECT_TRUE(pieces.isThereDragObj);
  EXPECT_TRUE(piece.isOnDrag);
  EXPECT_TRUE(piece.isThisDragging);
}

}  // namespace

TEST_F(BoardScene, APressFollowedByItsReleaseOpensAndClosesTheDrag) {
  Build();
  Play(4);
  // The tutorial is stopped as the piece is taken and as it lands: the phase the drag is in
  // at those moments, with the board's evaluation running inside them.
  std::vector<DragPhase> seen;
  pieces->tutorial.stop = [this, &seen] {
    seen.push_back(pieces->dragPhase());
    EXPECT_TRUE(pieces->draggedPiece() && pieces->draggedPiece()->isOnDrag);
  };
  BlockGroup& piece = Piece(0);
  ExpectNoDrag(*pieces, piece);
  Down(OnPiece(piece));
  ExpectDragging(*pieces, piece);
  const glm::vec2 finger = FingerFor(piece, {1, 0});
  Move(finger);
  Frames(2);
  ExpectDragging(*pieces, piece);
  Up(finger);
  ExpectNoDrag(*pieces, piece);
  EXPECT_TRUE(piece.onBoard);
  EXPECT_EQ(seen, (std::vector<DragPhase>{DragPhase::lifting, DragPhase::dropping}));
  // A placed piece taken again: the drag opens with its lift off the board; let go off the
  // board, it flies home.
  seen.clear();
  Down(OnPiece(piece));
  ExpectDragging(*pieces, piece);
  EXPECT_FALSE(piece.onBoard);
  Up(OnPiece(piece));
  ExpectNoDrag(*pieces, piece);
  EXPECT_TRUE(piece.isBusy);
  EXPECT_EQ(seen, std::vector<DragPhase>{DragPhase::lifting});
}

// Level 2 is solved by piece 0 at 1x0; piece 1 is spare.
TEST_F(BoardScene, APressThatIsRefusedOpensNoDragAndItsReleaseSendsNothingHome) {
  enum class Reason { locked, solved, flyingHome };
  struct Case {
    std::string what;
    Reason reason;  // what puts the spare piece out of reach
  };
  const Case cases[] = {
      {"the pieces are locked", Reason::locked},
      {"the level is solved", Reason::solved},
      {"the piece flies home", Reason::flyingHome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshWorld();
    Build();
    Play(2);
    BlockGroup& spare = Piece(1);
    switch (c.reason) {
      case Reason::locked:
        pieces->setBlockGroupsToUnmovable();
        break;
      case Reason::solved:
        board->MoveToBoard(Piece(0), {1, 0});
        ASSERT_TRUE(Config::isGameBusy);
        break;
      case Reason::flyingHome:
        Drag(spare, {{3, 0}});  // over the end cell: no drop
        ASSERT_TRUE(spare.isBusy);
        break;
    }
    const glm::vec3 at = spare.transform().position();
    const bool flying = spare.isBusy;
    Down(OnPiece(spare));
    ExpectNoDrag(*pieces, spare);
    Move(FingerFor(spare, {2, 1}));
    Up(FingerFor(spare, {2, 1}));
    ExpectNoDrag(*pieces, spare);
    EXPECT_FALSE(spare.onBoard);
    EXPECT_EQ(spare.isBusy, flying) << "a refused press starts no flight";
    if (!flying) {
      EXPECT_NEAR(spare.transform().position().x, at.x, 1e-3f);
      EXPECT_NEAR(spare.transform().position().z, at.z, 1e-3f);
    }
  }
}

TEST_F(BoardScene, WhileOnePieceFliesHomeAnotherIsTakenAndTheFirstOnceItHasLanded) {
  Build();
  Play(4);
  BlockGroup& flier = Piece(0);
  BlockGroup& other = Piece(2);
  Drag(flier, {{5, 1}});  // the end cell: no drop
  ASSERT_TRUE(flier.isBusy);
  ExpectNoDrag(*pieces, flier);

  Down(OnPiece(other));
  ExpectDragging(*pieces, other);
  EXPECT_TRUE(flier.isBusy);
  EXPECT_FALSE(flier.isOnDrag);
  const glm::vec2 finger = FingerFor(other, {3, 0});
  Move(finger);
  Seconds(0.6f);
  EXPECT_FALSE(flier.isBusy) << "the flight ends under another piece's drag";
  ExpectDragging(*pieces, other);
  Up(finger);
  EXPECT_TRUE(other.onBoard);

  Down(OnPiece(flier));
  ExpectDragging(*pieces, flier);
  Up(FingerFor(flier, {1, 0}));
  ExpectNoDrag(*pieces, flier);
}

// A finger that took the spare piece of level 2 stays down while the level is solved by
// another (a second finger), the next level is built and, later, the camera arrives and
// clears the old pieces. Wherever it is let go, the drag closes and the next level drags.
TEST_F(BoardScene, AFingerHeldWhileItsLevelGoesAwayClosesTheDragWhenItLifts) {
  struct Case {
    std::string what;
    bool arriveBeforeTheRelease;  // the held piece is destroyed before the finger lifts
  };
  const Case cases[] = {
      {"let go once the next level is built", false},
      {"let go once the old pieces are cleared", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshWorld();
    Build();
    Play(2);
    BlockGroup& spare = Piece(1);
    const engine::Ref<BlockGroup> held(&spare);
    Down(OnPiece(spare));
    ASSERT_TRUE(spare.isOnDrag);
    board->MoveToBoard(Piece(0), {1, 0});
    ASSERT_TRUE(Config::isGameBusy);
    Seconds(1.5f);
    ASSERT_EQ(levels->levelID, 3);
    ASSERT_FALSE(Config::isGameBusy);
    if (c.arriveBeforeTheRelease) {
      Arrive();
      ASSERT_FALSE(held) << "the old pieces are cleared on arrival";
    }
    const glm::vec3 letGo = held ? held->transform().position() : glm::vec3(0.0f);
    Up(OnPiece(Piece(0)));
    EXPECT_EQ(pieces->dragPhase(), DragPhase::idle);
    EXPECT_FALSE(pieces->isThereDragObj);
    if (held) {
      EXPECT_FALSE(held->isOnDrag);
      EXPECT_FALSE(held->isBusy) << "an old level's piece does not fly to the new wait points";
      EXPECT_NEAR(held->transform().position().x, letGo.x, 1e-3f);
      EXPECT_NEAR(held->transform().position().z, letGo.z, 1e-3f);
      Arrive();
    }
    BlockGroup& next = Piece(0);
    Down(OnPiece(next));
    ExpectDragging(*pieces, next);
    Up(OnPiece(next));
    ExpectNoDrag(*pieces, next);
  }
}
