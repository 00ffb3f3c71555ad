// Restart, yoyo and incremental loops, and endless ones.
#include <vector>

#include "tween/TweenFixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  Ease ease;
  std::vector<float> x;  // after each quarter-second frame; the last frame completes
};

// x runs from 0 to 10 in 1 s per loop.
const LoopCase kLoops[] = {
    {"restart", LoopType::Restart, 2, Ease::Linear, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}},
    {"yoyo there and back", LoopType::Yoyo, 2, Ease::Linear, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}},
    {"yoyo three ends away", LoopType::Yoyo, 3, Ease::Linear,
     {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10}},
    // Going back replays the curve backwards: OutQuad at 0.75 of the way is 9.375.
    {"yoyo mirrors the easing", LoopType::Yoyo, 2, Ease::OutQuad,
     {4.375f, 7.5f, 9.375f, 10, 9.375f, 7.5f, 4.375f, 0}},
    {"incremental", LoopType::Incremental, 3, Ease::Linear,
     {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20, 22.5f, 25, 27.5f, 30}},
};

}  // namespace

TEST_F(TweenTest, LoopsFollowTheirTypeAndCompleteOnce) {
  for (const LoopCase& c : kLoops) {
    SCOPED_TRACE(c.name);
    t.SetLocalPosition({0, 0, 0});
    int completed = 0;
    Tween tween = TweenLocalMoveX(t, 10.0f, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type);
    tween.OnComplete([&] { ++completed; });
    for (std::size_t f = 0; f < c.x.size(); ++f) {
      Frames(1);
      EXPECT_NEAR(X(), c.x[f], 1e-4f) << "after frame " << f + 1;
      EXPECT_EQ(completed, f + 1 == c.x.size() ? 1 : 0) << "after frame " << f + 1;
    }
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, ALongFrameCrossesSeveralLoops) {
  TweenLocalMoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(4, LoopType::Incremental);
  Frames(1, 0.3125f);  // 1.25 loops in one frame
  EXPECT_NEAR(X(), 1.25f, 1e-5f);
  Frames(3, 1.0f / 3);  // a whole second more: past the fourth loop
  EXPECT_FLOAT_EQ(X(), 4.0f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  int completed = 0;
  Tween bob = TweenLocalMoveY(t, 0.3f, 2.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  bob.OnComplete([&] { ++completed; });
  Tween spin = TweenLocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1,
                                                                              LoopType::Incremental);
  spin.OnComplete([&] { ++completed; });
  Frames(4 * 103);  // 103 s: the bob's 52nd run, a way back
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(bob.IsActive());
  EXPECT_TRUE(spin.IsActive());
  EXPECT_NEAR(t.localPosition().y, 0.3f * 0.5f, 1e-4f) << "on its way back, halfway";
  EXPECT_NEAR(X(), 103.0f, 1e-3f) << "the change added once more for every loop";
}
