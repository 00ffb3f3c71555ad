// The animator: bool and trigger parameters switch states, triggers are used up by the
// transition that takes them, exit times wait for the clip, and clips pose the object.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"

using namespace engine;

namespace {

// Idle stands still; Run bobs the object up by its clip time; Jump lasts 0.5 s.
std::shared_ptr<AnimatorController> Character() {
  auto c = std::make_shared<AnimatorController>();
  auto pose = [](float height) {
    return [height](Transform& t, float time) { t.SetLocalPosition({0, height + time, 0}); };
  };
  c->AddBool("Run").AddTrigger("Jump").AddTrigger("Win");
  c->AddState("Idle", {"idle", 1.0f, true, pose(0)});
  c->AddState("Run", {"run", 1.0f, true, pose(10)});
  c->AddState("Jump", {"jump", 0.5f, false, pose(20)});
  c->AddState("Dance", {"dance", 1.0f, true, pose(30)});
  c->AddTransition({"Idle", "Run", {{"Run", AnimatorCondition::Mode::If}}});
  c->AddTransition({"Run", "Idle", {{"Run", AnimatorCondition::Mode::IfNot}}});
  c->AddTransition({"Idle", "Jump", {{"Jump", AnimatorCondition::Mode::If}}});
  c->AddTransition({"Jump", "Idle", {}, true, 1.0f});
  c->AddTransition({"", "Dance", {{"Win", AnimatorCondition::Mode::If}}});
  return c;
}

class AnimatorStates : public ::testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(0.1f);
  }
  Engine world;
  GameObject& hero = world.CreateGameObject("Hero");
  Animator& animator = hero.AddComponent<Animator>(Character());
};

TEST_F(AnimatorStates, BoolSwitchesBackAndForthAndTheClipPoses) {
  Step();
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_NEAR(hero.transform().localPosition().y, 0.1f, 1e-4f);
  animator.SetBool("Run", true);
  Step(3);
  EXPECT_EQ(animator.currentState(), "Run");
  EXPECT_NEAR(hero.transform().localPosition().y, 10.3f, 1e-4f);  // the clip restarted
  EXPECT_TRUE(animator.GetBool("Run"));
  animator.SetBool("Run", false);
  Step();
  EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(AnimatorStates, TriggerIsUsedOnceAndExitTimeWaitsForTheClip) {
  Step();
  animator.SetTrigger("Jump");
  Step();
  EXPECT_EQ(animator.currentState(), "Jump");
  EXPECT_FALSE(animator.GetBool("Jump"));  // consumed
  Step(4);                                 // 0.4 s: the 0.5 s clip has not ended
  EXPECT_EQ(animator.currentState(), "Jump");
  EXPECT_NEAR(hero.transform().localPosition().y, 20.5f, 1e-4f);  // holds at its end
  Step();
  EXPECT_EQ(animator.currentState(), "Idle");
  Step(5);
  EXPECT_EQ(animator.currentState(), "Idle");  // no second jump without a second trigger
}

TEST_F(AnimatorStates, AnyStateTransitionAndATriggerWaitingForItsState) {
  animator.SetBool("Run", true);
  Step();
  animator.SetTrigger("Jump");  // Run has no way to Jump: the trigger waits
  animator.SetTrigger("Win");
  Step();
  EXPECT_EQ(animator.currentState(), "Dance");
  EXPECT_FALSE(animator.GetBool("Win"));
  EXPECT_TRUE(animator.GetBool("Jump"));
  animator.ResetTrigger("Jump");
  EXPECT_FALSE(animator.GetBool("Jump"));
}

TEST_F(AnimatorStates, UnknownOrMistypedParametersChangeNothing) {
  Log::SetEcho(false);
  int warnings = 0;
  const int id = Log::AddListener([&](const std::string&, const std::string&, LogType t) {
    warnings += t == LogType::Warning;
  });
  animator.SetBool("Fly", true);
  animator.SetTrigger("Run");   // a bool, not a trigger
  animator.SetBool("Jump", true);  // a trigger, not a bool
  Step();
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_FALSE(animator.GetBool("Fly"));
  EXPECT_EQ(warnings, 3);
  Log::RemoveListener(id);
  Log::SetEcho(true);
}

TEST_F(AnimatorStates, DisabledAnimatorHoldsItsPoseAndTimeScaleStopsIt) {
  Step();
  animator.SetEnabled(false);
  Step(5);
  EXPECT_NEAR(hero.transform().localPosition().y, 0.1f, 1e-4f);
  animator.SetEnabled(true);
  world.time().timeScale = 0.0f;
  Step(5);
  EXPECT_NEAR(animator.stateTime(), 0.1f, 1e-4f);
}

}  // namespace
