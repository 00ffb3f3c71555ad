// How a piece feels as it is let go, through real drags: a drop that lands dips the piece's
// holder a little and brings it back; a refused one shakes it sideways on its way home; either
// way it comes to rest where it was, and nothing of it moves the piece's own place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/BoardScene.h"
#include "scene/PieceFeel.h"

using boardtest::BoardScene;

namespace {

// Level 1: 4 x 3, start 0x0, end 3x2, obstacle 1x1. Piece 0 is a single block.
TEST_F(BoardScene, ALandingDropSettlesAndARefusedOneShakesThenBothRest) {
  struct Case {
    const char* what;
    Cell over;
    bool lands;
  };
  const Case cases[] = {{"on a free cell", {2, 0}, true}, {"on the obstacle", {1, 1}, false}};
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(1);
    BlockGroup& piece = Piece(0);
    auto* feel = piece.GetComponent<PieceFeel>();
    ASSERT_NE(feel, nullptr);
    engine::Transform& holder = *piece.holder;
    const glm::vec3 rest = holder.localPosition();
    Drag(piece, {c.over});
    EXPECT_EQ(piece.onBoard, c.lands);
    EXPECT_EQ(feel->motion(), c.lands ? PieceFeel::Motion::Settle : PieceFeel::Motion::Shake);
    float deepest = 0.0f, widest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
      const glm::vec3 off = holder.localPosition() - rest;
      deepest = std::min(deepest, off.y);
      widest = std::max(widest, std::abs(off.x));
      Frames(1);
    }
    if (c.lands) {
      EXPECT_LT(deepest, -0.5f * PieceFeel::kSettleDepth) << "it dips";
      EXPECT_LT(widest, 1e-5f);
    } else {
      EXPECT_GT(widest, 0.3f * PieceFeel::kShakeWidth) << "it shakes";
      EXPECT_GT(deepest, -1e-5f);
    }
    EXPECT_EQ(feel->motion(), PieceFeel::Motion::None);
    EXPECT_EQ(holder.localPosition(), rest) << "back at rest";
    if (c.lands) {
      const Cell anchor = piece.onBoardPosition;
      EXPECT_EQ(anchor, c.over) << "the settle moved nothing of where the piece lies";
    }
  }
}

}  // namespace
