// When a tween starts, reads its start value, moves, fires its actions and completes; which
// clock it follows; tweens made mid-frame; the capacity warning.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tween/TweenFixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

// Target for a tween made with plain getter and setter lambdas, so a test can also write the value
// between frames.
struct TimedFader : public Component {
  float alpha = 0.0f;
};

}  // namespace

TEST_F(TweenTest, DelayThenStartReadsTheValueOfThatMomentAndRunsToTheEnd) {
  TimedFader& fader = box.AddComponent<TimedFader>();
  fader.alpha = 0.1f;
  std::vector<std::string> log;
  // The getter's value counts when the delay ends, not here: the run goes from the 0.2 written
  // later, not from the 0.1 set above.
  Tween::To(&fader, [&] { return fader.alpha; }, [&](float a) { fader.alpha = a; }, 1.0f, 1.0f)
      .SetDelay(0.5f)
      .SetEase(Ease::Linear)
      .OnStart([&] { log.push_back("start at " + std::to_string(fader.alpha)); })
      .OnUpdate([&] { log.push_back("update"); })
      .OnComplete([&] { log.push_back("complete at " + std::to_string(fader.alpha)); });

  Frames(1);
  EXPECT_TRUE(log.empty());
  fader.alpha = 0.2f;  // moved by someone else while the tween waits
  Frames(1);           // the delay ends exactly here
  // Start comes before the first update, in the same frame. No time is left over after the delay,
  // so the value is still 0.2.
  EXPECT_EQ(log, (std::vector<std::string>{"start at 0.200000", "update"}));
  EXPECT_FLOAT_EQ(fader.alpha, 0.2f);
  Frames(2);
  EXPECT_FLOAT_EQ(fader.alpha, 0.2f + 0.8f * 0.5f);
  log.clear();
  Frames(2);
  // The finishing frame still fires its update, and only then the completion, which already sees
  // the end value.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "update", "complete at 1.000000"}));
  Frames(2);
  EXPECT_EQ(log.size(), 3u) << "nothing after completing";
}

TEST_F(TweenTest, TheFrameThatEndsTheDelayMovesByWhatIsLeftOfIt) {
  // Two frames make 0.5 s, which leaves 0.125 s after the delay: 8 * 0.125 = 1.
  Tween tween = TweenLocalMoveX(t, 8.0f, 1.0f).SetDelay(0.375f).SetEase(Ease::Linear);
  Frames(1);
  EXPECT_FALSE(tween.IsStarted());
  Frames(1);  // 0.125 s of this frame lie after the delay
  EXPECT_TRUE(tween.IsStarted());
  EXPECT_FLOAT_EQ(X(), 1.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  TweenLocalMoveX(t, 1.0f, 1.0f);
  Frames(1);
  // A quarter of the way, OutQuad gives 1 - 0.75 * 0.75 = 0.4375; linear would give 0.25.
  EXPECT_FLOAT_EQ(X(), 0.4375f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  t.SetLocalPosition({3, 0, 0});
  // The end becomes 3 + 2 = 5, so halfway is 4. Taken as absolute, the 2 would pull x down from 3.
  TweenLocalMoveX(t, 2.0f, 1.0f).SetRelative().SetEase(Ease::Linear);
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 4.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 5.0f);
}

namespace {

// Starts a tween from its Update, before the frame's tween step.
struct Starter : public Component {
  bool done = false;
  void Update() override {
    // Update runs again in the second frame; without this guard a second tween would start on y.
    if (done) return;
    done = true;
    TweenLocalMoveY(transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
  }
};

}  // namespace

TEST_F(TweenTest, MadeInUpdateMovesThisFrameMadeInTheTweenStepWaitsForTheNext) {
  box.AddComponent<Starter>();
  Tween second;
  // Lasts exactly one frame, so its completion runs inside the first frame's tween step.
  TweenLocalMoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
    second = TweenLocalMoveZ(t, 1.0f, 1.0f).SetEase(Ease::Linear);
  });
  Frames(1);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0.25f) << "made in Update, moved in the same frame";
  EXPECT_TRUE(second.IsActive());
  EXPECT_FALSE(second.IsStarted()) << "made by an on-complete during the tween step";
  EXPECT_FLOAT_EQ(t.localPosition().z, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(t.localPosition().z, 0.25f);
}

TEST_F(TweenTest, TimeScaleZeroStandsStillButUnscaledTweensRun) {
  TweenLocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
  TweenLocalMoveY(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  Tween waiting = TweenLocalMoveZ(t, 1.0f, 1.0f).SetDelay(0.25f);
  engine.time().timeScale = 0.0f;
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0.5f);
  EXPECT_FALSE(waiting.IsStarted()) << "the delay is scaled time too";
  // The next 0.25 s frame counts as 0.5 s for x, while the unscaled y gains just 0.25.
  engine.time().timeScale = 2.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 0.5f);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0.75f);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheEndAtStart) {
  int completed = 0;
  // The first frame uses up the delay exactly, and with no duration the tween starts, lands and
  // completes in that same frame.
  TweenLocalMoveX(t, 3.0f, 0.0f).SetDelay(0.25f).OnComplete([&] { ++completed; });
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 3.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, BadTimesAreLoggedAndTreatedAsZero) {
  std::vector<std::string> warnings;
  Log::SetEcho(false);
  const int id = Log::AddListener([&](const std::string& text, const std::string&, LogType type) {
    if (type == LogType::Warning) warnings.push_back(text);
  });
  // Two bad values, a negative duration and a NaN delay, give one warning each. With both taken as
  // zero, a single frame reaches the end.
  TweenLocalMoveX(t, 3.0f, -1.0f).SetDelay(std::nanf(""));
  Frames(1);
  // The listener holds a reference to the local vector, so it has to go before the test returns.
  Log::RemoveListener(id);
  Log::SetEcho(true);
  EXPECT_EQ(warnings.size(), 2u);
  EXPECT_FLOAT_EQ(X(), 3.0f);
}

TEST_F(TweenTest, PoolGrowsPastItsCapacityAndSaysSoOnce) {
  std::vector<std::string> warnings;
  Log::SetEcho(false);
  const int id = Log::AddListener([&](const std::string& text, const std::string&, LogType type) {
    if (type == LogType::Warning) warnings.push_back(text);
  });
  Tween::SetCapacity(2);
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 300; ++i) {  // more than one chunk of the pool, too
    GameObject& b = engine.CreateGameObject("B" + std::to_string(i));
    TweenLocalMoveX(b.transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    boxes.push_back(&b);
  }
  Frames(2);
  // Removed ahead of the ASSERT below, which leaves the test at once when it fails.
  Log::RemoveListener(id);
  Log::SetEcho(true);
  // Fatal on a mismatch, since the next line indexes the first warning.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("more than 2 tweens"), std::string::npos);
  // Each tween, made before or after the growth, must have run its 0.5 s undisturbed.
  for (GameObject* b : boxes) EXPECT_FLOAT_EQ(b->transform().localPosition().x, 0.5f);
}
