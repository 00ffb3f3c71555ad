// Fingers on the pieces: a press on a piece drags it at once, a press beside it only once the
// touch sphere has grown to it; locked pieces, a second finger and a board that locks under a
// drag are ignored; a placed piece is lifted the moment its drag begins.
#include <gtest/gtest.h>

#include <functional>

#include "board/BoardScene.h"
#include "engine/core/Component.h"

using boardtest::BoardScene;
using boardtest::ExpectNearXZ;

namespace {

// Runs an action in its Update on one chosen frame: on an early object it runs before the
// piece manager reads the touches, on a late one after.
class FrameAction : public engine::Component {
 public:
  std::function<void()> action;
  int framesLeft = 0;
  void Update() override {
    if (action && --framesLeft == 0) action();
  }
};

}  // namespace

TEST_F(BoardScene, APressOnAPieceDragsItInTheSameFrame) {
  Build();
  Play(7);
  BlockGroup& piece = Piece(0);
  Down(OnPiece(piece));
  EXPECT_TRUE(piece.isOnDrag);
  EXPECT_TRUE(pieces->isThereDragObj);
  EXPECT_FALSE(pieces->TouchTrigger->activeSelf());
  // It follows the finger, floating a twelfth of the screen above it.
  const glm::vec2 finger = FingerFor(piece, {1, 2});
  Move(finger);
  ExpectNearXZ(piece.transform().position(), CellPosition({1, 2}), 0.05f);
  EXPECT_NEAR(piece.transform().position().y, 0.2f, 1e-4f);
  Up(finger);
  EXPECT_FALSE(pieces->isThereDragObj);
}

TEST_F(BoardScene, APressBesideAPieceDragsItOnlyOnceTheTouchSphereReachesIt) {
  Build();
  Play(7);
  BlockGroup& piece = Piece(0);
  // 2.5 units from the piece's centre, 1.75 from its grab area: the sphere (radius 0.5 x its
  // size, growing by 0.5 a frame from 1.5) reaches that at size 4, six frames on.
  const glm::vec3 beside = piece.transform().position() + glm::vec3(-2.5f, 0.0f, 0.0f);
  Down(ScreenOf(beside));
  EXPECT_FALSE(piece.isOnDrag);
  const glm::vec3 sphere = pieces->TouchTrigger->transform().position();
  EXPECT_NEAR(sphere.x, beside.x, 0.05f);
  EXPECT_NEAR(sphere.y, 0.2f, 1e-4f);
  EXPECT_NEAR(sphere.z, beside.z, 0.05f);
  int frames = 1;
  while (!piece.isOnDrag && frames < 12) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(piece.isOnDrag);
  EXPECT_EQ(frames, 7);
  Up(ScreenOf(beside));
  // The sphere starts small again with the next touch.
  EXPECT_FLOAT_EQ(pieces->touchTriggerSize, 1.0f);
  EXPECT_FALSE(pieces->TouchTrigger->activeSelf());
}

TEST_F(BoardScene, LockedPiecesAndASecondFingerAreIgnored) {
  Build();
  Play(2);
  BlockGroup& first = Piece(0);
  BlockGroup& second = Piece(1);
  const glm::vec3 secondHome = second.transform().position();

  // A locked piece: a press, a move and a release change nothing.
  pieces->setBlockGroupsToUnmovable();
  Down(OnPiece(second));
  Move(FingerFor(second, {1, 1}));
  Up(FingerFor(second, {1, 1}));
  EXPECT_FALSE(second.isOnDrag);
  EXPECT_FALSE(pieces->isThereDragObj);
  ExpectNearXZ(second.transform().position(), secondHome);
  pieces->StartCoroutine(pieces->setBlockGroupsToMovable(0.0f));
  Frames(2);

  // A second finger neither starts a drag of its own nor moves the first finger's piece.
  Down(OnPiece(first), 0);
  ASSERT_TRUE(first.isOnDrag);
  const glm::vec3 held = first.transform().position();
  Down(OnPiece(second), 1);
  Move(FingerFor(second, {1, 1}), 1);
  EXPECT_FALSE(second.isOnDrag);
  ExpectNearXZ(first.transform().position(), held);
  ExpectNearXZ(second.transform().position(), secondHome);
  Up(OnPiece(first), 0);
  Frames(1);

  // Alone on the screen, a finger that is not the first still drags nothing.
  Move(OnPiece(second), 1);
  Frames(2);
  EXPECT_FALSE(second.isOnDrag);
  EXPECT_FALSE(pieces->isThereDragObj);
  Up(OnPiece(second), 1);
}

TEST_F(BoardScene, DraggingAPlacedPieceLiftsItTheMomentTheDragBegins) {
  Build();
  Play(4);
  BlockGroup& piece = Piece(0);
  Drag(piece, {{1, 0}});
  ASSERT_TRUE(piece.onBoard);
  ASSERT_EQ(board->boardFillMatrix(1, 0), 1);
  Down(OnPiece(piece));
  EXPECT_TRUE(piece.isOnDrag);
  EXPECT_FALSE(piece.onBoard);
  EXPECT_EQ(board->boardFillMatrix(1, 0), 0);
  EXPECT_EQ(board->boardBlockMatrix.At({1, 0}), nullptr);
  const glm::vec2 finger = FingerFor(piece, {2, 1});
  Move(finger);
  Frames(2);
  Up(finger);
  EXPECT_TRUE(piece.onBoard);
  EXPECT_EQ(piece.onBoardPosition, (Cell{2, 1}));
}

// Level 2 is solved by piece 0 at 1x0; piece 1 is spare.
TEST_F(BoardScene, APressInTheFrameTheBoardLocksStartsNoDrag) {
  Build();
  Play(2);
  BlockGroup& spare = Piece(1);
  // The camera is the first object, so this runs before the piece manager reads the press.
  auto& lock = camera->gameObject().AddComponent<FrameAction>();
  lock.framesLeft = 1;
  lock.action = [this] { board->MoveToBoard(Piece(0), {1, 0}); };
  Down(OnPiece(spare));
  ASSERT_TRUE(Config::isGameBusy);
  EXPECT_FALSE(spare.isOnDrag);
  EXPECT_FALSE(pieces->isThereDragObj);
  const glm::vec3 home = spare.transform().position();
  Move(FingerFor(spare, {3, 1}));
  Up(FingerFor(spare, {3, 1}));
  ExpectNearXZ(spare.transform().position(), home);
}

TEST_F(BoardScene, ADragUnderWhichTheBoardLocksIsGivenUpAndTheNextLevelStillDrags) {
  Build();
  Play(2);
  BlockGroup& spare = Piece(1);
  // A root made last runs after the piece manager: the drag has begun when the board locks.
  auto& lock = world().CreateGameObject("LateLock").AddComponent<FrameAction>();
  lock.framesLeft = 1;
  lock.action = [this] { board->MoveToBoard(Piece(0), {1, 0}); };
  Down(OnPiece(spare));
  ASSERT_TRUE(Config::isGameBusy);
  ASSERT_TRUE(spare.isOnDrag);
  const glm::vec3 held = spare.transform().position();
  Move(FingerFor(spare, {3, 1}));
  ExpectNearXZ(spare.transform().position(), held);  // a locked piece does not follow
  Up(FingerFor(spare, {3, 1}));
  EXPECT_FALSE(spare.isOnDrag);
  EXPECT_FALSE(pieces->isThereDragObj);
  EXPECT_FALSE(spare.onBoard);
  EXPECT_TRUE(spare.isBusy);  // flying home

  // The route glows, the empty cells fall, the next level is built: its pieces drag.
  Seconds(1.5f);
  ASSERT_EQ(levels->levelID, 3);
  ASSERT_FALSE(Config::isGameBusy);
  Arrive();
  BlockGroup& next = Piece(0);
  Down(OnPiece(next));
  EXPECT_TRUE(next.isOnDrag);
  Up(OnPiece(next));
}

TEST_F(BoardScene, WhileASolvedLevelCompletesDragsAndRestartDoNothing) {
  Build();
  Play(2);
  Drag(Piece(0), {{1, 0}});
  ASSERT_TRUE(Config::isGameBusy);
  ASSERT_FALSE(board->lastRoute.empty());
  BlockGroup& spare = Piece(1);
  const glm::vec3 home = spare.transform().position();
  Drag(spare, {{3, 1}});
  EXPECT_FALSE(spare.onBoard);
  ExpectNearXZ(spare.transform().position(), home);
  const CellMatrix fill = board->boardFillMatrix;
  levels->RestartLevel();
  EXPECT_EQ(board->boardFillMatrix, fill);
  EXPECT_TRUE(Piece(0).onBoard);
  EXPECT_FALSE(Piece(0).isBusy);
}

// Level 4 (6 x 2, start 0x0, end 5x1): a block, a block, two blocks in a row; no route.
TEST_F(BoardScene, RestartSendsEveryPlacedPieceHomeOnAnEmptyBoard) {
  Build();
  Play(4);
  Drag(Piece(0), {{1, 0}});
  Drag(Piece(2), {{3, 0}});
  ASSERT_TRUE(Piece(0).onBoard);
  ASSERT_TRUE(Piece(2).onBoard);
  auto cellObjects = [this] {
    std::vector<glm::vec3> out;
    for (std::int32_t x = 0; x < 6; ++x) {
      for (std::int32_t y = 0; y < 2; ++y) {
        out.push_back(board->boardObjectMatrix.At({x, y})->transform().position());
      }
    }
    return out;
  };
  const std::vector<glm::vec3> cells = cellObjects();
  levels->RestartLevel();
  EXPECT_EQ(board->boardFillMatrix, EmptyFill());
  for (int q : {0, 2}) {
    EXPECT_FALSE(Piece(q).onBoard) << q;
    EXPECT_TRUE(Piece(q).isBusy) << q;
  }
  Seconds(0.6f);
  for (int q : {0, 1, 2}) {
    SCOPED_TRACE(q);
    EXPECT_FALSE(Piece(q).isBusy);
    ExpectNearXZ(Piece(q).transform().position(), Piece(q).firstPoint->position());
  }
  EXPECT_EQ(cellObjects(), cells);
  // The board is as new: a piece drops where one lay before.
  Drag(Piece(0), {{1, 0}});
  EXPECT_TRUE(Piece(0).onBoard);
}

TEST_F(BoardScene, RestartLeavesThePieceUnderTheFingerAlone) {
  Build();
  Play(4);
  Drag(Piece(0), {{1, 0}});
  BlockGroup& held = Piece(2);
  Down(OnPiece(held));
  const glm::vec2 finger = FingerFor(held, {3, 0});
  Move(finger);
  Frames(2);
  // The restart button, pressed with another finger.
  levels->RestartLevel();
  EXPECT_TRUE(Piece(0).isBusy);
  EXPECT_TRUE(held.isOnDrag);
  EXPECT_FALSE(held.isBusy);
  Frames(3);
  ExpectNearXZ(held.BlockObject(0, 0)->transform().position(), CellPosition({3, 0}), 0.05f);
  Up(finger);
  EXPECT_TRUE(held.onBoard);
  EXPECT_EQ(held.onBoardPosition, (Cell{3, 0}));
  CellMatrix fill = EmptyFill();
  fill(3, 0) = 1;
  fill(4, 0) = 1;
  EXPECT_EQ(board->boardFillMatrix, fill);
}

TEST_F(BoardScene, APiecePutOnTheBoardWhileFlyingHomeStaysThere) {
  Build();
  Play(4);
  BlockGroup& piece = Piece(0);
  Drag(piece, {{1, 0}});
  levels->RestartLevel();
  ASSERT_TRUE(piece.isBusy);
  Seconds(0.1f);
  // Put on the board mid-flight, as a hint does.
  board->MoveToBoard(piece, {2, 1});
  EXPECT_FALSE(piece.isBusy);
  Seconds(1.0f);
  ExpectNearXZ(piece.BlockObject(0, 0)->transform().position(), CellPosition({2, 1}));
  EXPECT_TRUE(piece.onBoard);
}

TEST_F(BoardScene, GhostsMakeNoGhostsOfTheirOwn) {
  Build();
  Play(2);
  auto ghosts = [this] {
    int count = 0;
    for (engine::Transform* child : board->levelHolder->transform().children()) {
      if (child->gameObject().name.rfind("FakeBlockGroup_", 0) == 0) ++count;
    }
    return count;
  };
  EXPECT_EQ(ghosts(), 2);
  for (int q : {0, 1}) {
    BlockGroup* ghost = Piece(q).fakeObject->GetComponent<BlockGroup>();
    EXPECT_TRUE(ghost->isFake);
    EXPECT_EQ(Piece(q).fakeObject->name, "FakeBlockGroup_" + std::to_string(q));
    EXPECT_TRUE(Piece(q).fakeObject->GetComponentsInChildren<engine::Collider>(true).empty());
  }
  // A shown ghost and a hint ghost live on for many frames and copy themselves never.
  board->GlowBoard(Piece(0), 1, 1);
  engine::GameObject* hint = pieces->CreateFakeBlockGroup(1, true);
  ASSERT_NE(hint, nullptr);
  Frames(10);
  EXPECT_EQ(ghosts(), 3);
  EXPECT_TRUE(Piece(0).fakeObject->activeSelf());
}
