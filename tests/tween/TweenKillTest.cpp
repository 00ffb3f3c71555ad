// Killing tweens with and without completing, by handle and by target; targets that die or
// go inactive; handles kept after their tween is gone.
#include <functional>
#include <string>
#include <vector>

#include "tween/TweenFixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

struct KilledFader : public Component {
  float alpha = 1.0f;
};

Tween Fade(KilledFader& f, float to, float duration) {
  return Tween::Field(&f, &KilledFader::alpha, to, duration);
}

}  // namespace

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndFiresNothing) {
  int completed = 0;
  Tween tween = TweenLocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    ++completed;
  });
  Frames(2);
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
  Frames(4);
  EXPECT_FLOAT_EQ(X(), 5.0f);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillWithCompletingJumpsToTheEndAndFiresOnComplete) {
  std::vector<std::string> log;
  Tween running = TweenLocalMoveX(t, 10.0f, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    log.push_back("x done at " + std::to_string(X()));
  });
  Tween waiting = TweenLocalMoveY(t, 4.0f, 1.0f).SetDelay(5.0f).OnStart([&] {
    log.push_back("y start");
  });
  waiting.OnComplete([&] { log.push_back("y done at " + std::to_string(t.localPosition().y)); });
  Frames(1);
  running.Kill(true);
  waiting.Kill(true);
  EXPECT_EQ(log, (std::vector<std::string>{"x done at 0.000000", "y start", "y done at 4.000000"}))
      << "a yoyo of two loops ends back at its start; a waiting tween starts, then ends";
  Frames(4);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, KillAllStopsTheTweensOfThatTargetOnly) {
  KilledFader& fader = box.AddComponent<KilledFader>();
  int completed = 0;
  TweenLocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  TweenScale(t, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Fade(fader, 0.0f, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_EQ(Tween::CountOf(t), 2);
  EXPECT_EQ(Tween::KillAll(t, true), 2);
  EXPECT_EQ(completed, 2);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_FLOAT_EQ(t.localScale().x, 2.0f);
  EXPECT_EQ(Tween::CountOf(t), 0);
  EXPECT_EQ(Tween::KillAll(box), 0) << "the object itself is not the target of a shortcut";
  Frames(1);
  EXPECT_FLOAT_EQ(fader.alpha, 0.25f) << "the fader's tween on the same object runs on";
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesQuietly) {
  // The getter and setter point straight at the component: calling them after it was freed
  // is what the sanitizer build would catch.
  KilledFader& fader = box.AddComponent<KilledFader>();
  int called = 0;
  Tween fade = Tween::To(&fader, [&fader] { return fader.alpha; },
                         [&fader](float a) { fader.alpha = a; }, 0.0f, 1.0f)
                   .SetDelay(1.0f)
                   .OnStart([&] { ++called; })
                   .OnComplete([&] { ++called; });
  Tween move = TweenMove(t, {1, 2, 3}, 1.0f).OnUpdate([&] { ++called; });
  Frames(1);
  engine.Destroy(box);
  Frames(1);  // the object goes at the end of this frame, after the tweens moved once more
  called = 0;
  Frames(8);
  EXPECT_EQ(called, 0);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, DeactivatingTheTargetDoesNotStopIt) {
  TweenLocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
  box.SetActive(false);
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 5.0f);
}

TEST_F(TweenTest, AStaleHandleIsHarmlessAfterItsSlotIsReused) {
  Tween old = TweenLocalMoveX(t, 10.0f, 0.25f);
  Frames(2);  // completed, and its slot is free again
  int completed = 0;
  Tween fresh = TweenLocalMoveY(t, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    ++completed;
  });
  old.SetEase(Ease::InBack).SetLoops(-1).OnComplete([] { ADD_FAILURE() << "stale handle reached"; });
  old.Kill(true);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  Frames(4);
  EXPECT_FLOAT_EQ(t.localPosition().y, 10.0f);
  EXPECT_EQ(completed, 1);
  Tween empty;
  empty.SetDelay(1).Kill(true);
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, ActionsMayKillAndStartTweensWhileTheyRun) {
  // A chain of steps, each started in the last one's completion, and an update that kills
  // its own tween and its neighbour.
  std::vector<float> ends;
  std::function<void(int)> step = [&](int n) {
    TweenLocalMoveX(t, static_cast<float>(n), 0.25f).OnComplete([&, n] {
      ends.push_back(X());
      if (n < 3) step(n + 1);
    });
  };
  Tween self;
  self = TweenLocalMoveY(t, 5.0f, 1.0f).OnUpdate([&] {
    self.Kill(true);
    Tween::KillAll(t);  // the neighbour and the chain; the chain is restarted below
  });
  Tween neighbour = TweenLocalMoveZ(t, 5.0f, 1.0f);
  step(1);
  Frames(1);
  EXPECT_FLOAT_EQ(t.localPosition().y, 5.0f);
  EXPECT_FALSE(neighbour.IsActive());
  EXPECT_FALSE(self.IsActive());
  EXPECT_TRUE(ends.empty()) << "killed without completing";
  step(1);
  Frames(4);
  EXPECT_EQ(ends, (std::vector<float>{1, 2, 3}));
}
