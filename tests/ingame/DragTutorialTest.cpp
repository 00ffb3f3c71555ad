// The drag tutorial: on the first levels the first hint and a hand looping from the first waiting
// slot to the first piece's anchor cell, gone with the first drag after it shows; none past the
// last tutorial level, and none (with a log line) on a level whose record has no anchors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "ingame/InGameScene.h"
#include "services/Config.h"

namespace {

class DragTutorialTest : public ingame::InGameScene {
 protected:
  engine::GameObject* Hand() const {
    return TutorialManager::instance ? TutorialManager::instance->handObject.get() : nullptr;
  }
  glm::vec3 From() const {
    return pieces->waitPoints.front()->position() + glm::vec3(0.0f, TutorialManager::kLift, 0.0f);
  }
  // Above the first piece's anchor cell, where the cell lies once the board has risen.
  glm::vec3 To(int levelID) const {
    const Cell anchor = levels->GetLevelPaths(levelID).front();
    return board->levelHolder->transform().TransformPoint(
               {static_cast<float>(anchor.x), 0.0f, static_cast<float>(anchor.y)}) +
           glm::vec3(0.0f, TutorialManager::kLift, 0.0f);
  }
};

TEST_F(DragTutorialTest, TheFirstLevelsLoopAHandFromTheFirstSlotToTheFirstPiecesAnchorCell) {
  ASSERT_EQ(Config::maxTutorialLevelID, 2);
  for (const int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    const bool tutorial = level <= Config::maxTutorialLevelID;
    BuildBuiltInWorld();
    ArriveAt(level, 1.9f);  // the pieces' move-up delay and a second more: 2 s
    EXPECT_EQ(Hand(), nullptr);
    Seconds(0.2f);
    ASSERT_EQ(Hand() != nullptr, tutorial);
    EXPECT_EQ(HintsShown(), tutorial ? 1 : 0) << "the first piece's hint ghost";
    if (!tutorial) {
      Seconds(3.0f);
      EXPECT_EQ(world().Find("TutorialHand"), nullptr);
      NewRun();
      continue;
    }
    for (auto* renderer : Hand()->GetComponentsInChildren<engine::MeshRenderer>()) {
      const glm::vec4 c = renderer->material().color;
      EXPECT_NEAR(c.x, 224.0f / 255.0f, 1e-3f);
      EXPECT_NEAR(c.y, 117.0f / 255.0f, 1e-3f);
      EXPECT_NEAR(c.z, 50.0f / 255.0f, 1e-3f);
    }
    // Over two loops the hand starts at the slot, reaches the cell and starts over.
    const glm::vec3 from = From(), to = To(level);
    EXPECT_LT(glm::distance(Hand()->transform().position(), from), 1e-3f) << "still in its delay";
    // It starts over the first piece itself.
    const BlockGroup& first = Piece(0);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (std::int32_t i = 0; i < first.size.x; ++i) {
      for (std::int32_t j = 0; j < first.size.y; ++j) {
        if (engine::GameObject* block = first.BlockObject(i, j)) {
          lo = glm::min(lo, block->transform().position());
          hi = glm::max(hi, block->transform().position());
        }
      }
    }
    const glm::vec3 pieceMiddle = (lo + hi) * 0.5f;
    EXPECT_LT(glm::distance(glm::vec2(from.x, from.z), glm::vec2(pieceMiddle.x, pieceMiddle.z)),
              0.05f);
    float nearestTo = 1e9f, nearestFromLater = 1e9f;
    for (int frame = 0; frame < 60 * 4; ++frame) {
      Frames(1);
      ASSERT_NE(Hand(), nullptr);
      const glm::vec3 p = Hand()->transform().position();
      nearestTo = std::min(nearestTo, glm::distance(p, to));
      if (frame > 60 * 2) nearestFromLater = std::min(nearestFromLater, glm::distance(p, from));
    }
    EXPECT_LT(nearestTo, 0.05f);
    EXPECT_LT(nearestFromLater, 0.1f) << "the loop restarts at the slot";
    // The end point is the anchor cell itself (not the piece's middle), 0.25 above it.
    const Cell anchor = levels->GetLevelPaths(level).front();
    const glm::vec3 cell = board->boardObjectMatrix.At(anchor)->transform().position();
    EXPECT_LT(glm::distance(to, cell + glm::vec3(0.0f, TutorialManager::kLift, 0.0f)), 1e-3f);
    NewRun();
  }
}

TEST_F(DragTutorialTest, TheFirstDragRemovesTheHand) {
  BuildBuiltInWorld();
  PlayLevel(1);
  ASSERT_NE(Hand(), nullptr);
  BlockGroup& piece = Piece(0);
  const glm::vec2 at = OnPiece(piece);
  Down(at);
  Move(at + glm::vec2(30.0f, 40.0f));
  Frames(2);
  EXPECT_EQ(Hand(), nullptr);
  EXPECT_EQ(world().Find("TutorialHand"), nullptr);
  Up(at + glm::vec2(30.0f, 40.0f));
  Seconds(3.0f);
  EXPECT_EQ(Hand(), nullptr) << "once a level";
}

TEST_F(DragTutorialTest, ADragBeforeTheHandShowsLeavesTheHandToCome) {
  // Only a live hand is taken away by a drag: the level's hand still comes at its time, and the
  // next drag removes it.
  BuildBuiltInWorld();
  ArriveAt(2, 1.6f);  // unlocked at 1.5 s, the hand due at 2 s
  BlockGroup& piece = Piece(0);
  const glm::vec2 at = OnPiece(piece);
  Down(at);
  Move(at + glm::vec2(30.0f, 40.0f));
  Frames(2);
  ASSERT_TRUE(piece.isThisDragging);
  EXPECT_EQ(Hand(), nullptr);
  Up(at + glm::vec2(30.0f, 40.0f));
  Seconds(2.0f);
  ASSERT_NE(Hand(), nullptr);
  EXPECT_EQ(HintsShown(), 1);

  Seconds(1.0f);  // a piece sent home by the hint has landed
  BlockGroup& again = Piece(1);
  const glm::vec2 on = OnPiece(again);
  Down(on);
  Move(on + glm::vec2(30.0f, 40.0f));
  Frames(2);
  EXPECT_EQ(Hand(), nullptr);
  Up(on + glm::vec2(30.0f, 40.0f));
}

TEST_F(DragTutorialTest, HomeOverTheLevelHidesTheHandAndTheHintGhostUntilContinue) {
  BuildBuiltInWorld(true);
  PlayLevel(1);
  ASSERT_NE(Hand(), nullptr);
  engine::GameObject* ghost = HintManager::instance->hintObjectList.at(0).get();
  ASSERT_NE(ghost, nullptr);
  engine::GameObject* shade = HomePanel::instance->pauseShade.get();
  ASSERT_NE(shade, nullptr);
  struct Step {
    std::string tap;
    bool helpersShown;  // the hand and the hint ghost
    bool shadeShown;    // the panel's backdrop over the paused board
  };
  const Step steps[] = {{GroupedPath("HomeButton"), false, true},
                        {"Canvas/HomePanel/BackgroundPanel/Buttons/ContinueButton", true, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tap);
    ASSERT_TRUE(Tap(s.tap));
    Seconds(1.5f);
    ASSERT_NE(Hand(), nullptr) << "the hand stays the level's";
    EXPECT_EQ(Hand()->activeInHierarchy(), s.helpersShown);
    EXPECT_EQ(ghost->activeInHierarchy(), s.helpersShown);
    EXPECT_EQ(shade->activeInHierarchy(), s.shadeShown);
  }
}

TEST_F(DragTutorialTest, ALevelWithoutSolutionAnchorsShowsNoHand) {
  BuildWithButtons();  // the board tests' first level has no "path"
  ASSERT_TRUE(levels->GetLevelPaths(1).empty());
  PlayLevel(1);
  Seconds(1.0f);
  EXPECT_EQ(Hand(), nullptr);
  EXPECT_EQ(world().Find("TutorialHand"), nullptr);
  const auto warnings = log.Texts(engine::LogType::Warning);
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& line) {
    return line.find("TutorialManager: level 1 has no solution anchor") != std::string::npos;
  }));
  // The next tutorial level with anchors still gets its hand.
  ArriveAt(2, 2.2f);
  EXPECT_NE(Hand(), nullptr);
}

}  // namespace
