// The path ends: the stair's direction and size, the timing of its rise and fall, the start's
// entry line, the collectible that pays once, and the confetti's five seconds.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "content/world/SceneHooks.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "scene/ConfettiManager.h"
#include "scene/NecessaryObject.h"
#include "scene/PathEndFixture.h"
#include "ui/GoldManager.h"

using pathtest::kFrame;
using pathtest::Kind;
using pathtest::Near;

namespace {

class PathEndStairTest : public pathtest::PathEndTest {};

// The side that counts is the one the stair runs along, not the longer one. Board {5, 4} left
// along +X gives 3 * 5 + 10 = 25 steps, while {5, 3} left along +Z gives 3 * 3 + 10 = 19.
TEST_F(PathEndStairTest, TheStairLeavesOverTheNearerEdgeWithThreeStepsPerCellOfItsSideAndTen) {
  struct Case {
    Cell board, end;
    bool toRight;
    int steps;
  };
  // Distances run to the last cell of the row or column. For {5, 4} with the end at {3, 2}, that
  // is 4 - 3 = 1 to the right and 3 - 2 = 1 to the top: a tie, and x > y sends the stair along +X.
  const Case cases[] = {
      {{4, 3}, {3, 1}, true, 22},   // 1 cell to the right edge, 2 to the top
      {{4, 4}, {2, 2}, false, 22},  // a tie on the diagonal goes along +Z
      {{5, 4}, {3, 2}, true, 25},   // a tie below the diagonal goes along +X
      {{5, 3}, {1, 2}, false, 19},  // nearer the top
      {{3, 3}, {0, 0}, false, 19},  // the home board
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.board << " end " << c.end);
    Board(c.board);
    EndObject& end = *MakeCell(Kind::End, c.end).GetComponent<EndObject>();
    EXPECT_TRUE(end.steps.empty()) << "the stair is built when the end object starts";
    Frames(1);

    EXPECT_EQ(end.toRight, c.toRight);
    ASSERT_EQ(static_cast<int>(end.steps.size()), c.steps);
    const glm::vec3 direction = c.toRight ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    // The finish point shares its place with the last step once that has risen: step index 21 of
    // 22 lies 22 cells out.
    EXPECT_TRUE(Near(end.finishPoint->localPosition(), direction * float(c.steps)));
    for (int n = 0; n < c.steps; ++n) {
      engine::GameObject& step = *end.steps[std::size_t(n)];
      SCOPED_TRACE(n);
      EXPECT_EQ(step.transform().parent(), &end.transform());
      EXPECT_FALSE(step.activeSelf()) << "hidden until it rises";
      // Step 0 is one cell out from the end, not on it, and waits one unit below its final height.
      EXPECT_TRUE(Near(step.transform().localPosition(),
                       direction * float(n + 1) + glm::vec3(0, -1, 0)));
      EXPECT_TRUE(Lines(step).sideTop->activeSelf()) << "a step's bridge is always drawn";
      // Turning +Z by the rotation checks where the step faces without comparing quaternions,
      // where q and -q mean the same turn.
      const glm::vec3 forward = step.transform().localRotation() * glm::vec3(0, 0, 1);
      EXPECT_TRUE(Near(forward, c.toRight ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1)));
    }
  }
}

TEST_F(PathEndStairTest, EachStepRisesOneWalkingStepAfterTheLastThenDropsAndGoes) {
  Config::playerMovementSpeed = 0.25f;  // s
  Config::endStepMoveUpDuration = 0.5f;  // u
  BoardManager& board = Board({4, 3});
  engine::GameObject& endCell = MakeCell(Kind::End, {3, 1});
  EndObject& end = *endCell.GetComponent<EndObject>();
  LineDrawer& endLines = Lines(endCell);
  // The next board's start, whose energy point lights as the character arrives.
  engine::GameObject& next = MakeCell(Kind::Start, {0, 0});
  // Set before the stair is called, since the walk's arrival has to light this start's energy
  // point.
  board.startObject = &next;
  Frames(1);
  ASSERT_EQ(end.steps.size(), 22u);

  // A Ref of its own, which turns false once the step is destroyed. That is how the last moment of
  // step 3 is seen.
  const engine::Ref<engine::GameObject> step3 = end.steps[3];
  end.stepsMoveUpAndDown();
  EXPECT_TRUE(endLines.isGlowing);
  EXPECT_TRUE(endLines.sideTop->activeSelf());

  struct Moment {
    const char* what;
    float expected;  // s after the call
    std::optional<float> seen;
  };
  // Step n starts rising at n * s and is up u later, so step 3 starts at 3 * 0.25 = 0.75 s and is
  // up at 1.25 s. Its line takes 0.2 s more, its drop comes at 1.25 + 1.5 = 2.75 s and its end at
  // 2.75 + 3 = 5.75 s. Step 0 is up at 0.5 s, so the bridge drops at 2 s. The walk over 22 steps
  // ends the list at 6.2 s, inside the 7 s loop.
  std::vector<Moment> moments = {
      {"step 3 shows and starts rising at 3 s", 0.75f, {}},
      {"step 3 is up after u", 1.25f, {}},
      {"the end's bridge is lifted after u", 0.5f, {}},
      {"step 3 has drawn its long line", 1.45f, {}},
      {"the end's bridge drops with the first step", 0.5f + 1.5f, {}},
      {"step 3 drops 1.5 s after it is up", 2.75f, {}},
      {"step 3 is gone 3 s after it drops", 5.75f, {}},
      {"the next start's energy point glows as the walk arrives", 22 * 0.25f + 0.5f + 0.2f, {}},
  };
  const glm::vec4 glow = Lines(next).innerGlowColor;
  for (int frame = 1; frame <= 7 * 60; ++frame) {
    Frames(1);
    const float t = float(frame) * kFrame;
    // In the same order as moments, since both are read by one index. Each look at step 3 tests
    // the Ref first, because the object is gone for the last part of the loop.
    const bool states[] = {
        step3 && step3->activeSelf(),
        step3 && step3->transform().localPosition().y >= -1e-6f,
        std::abs(endLines.sideTop->transform().localPosition().y + 0.05f) < 1e-6f,
        step3 && std::abs(Lines(*step3).innerLineTop->transform().localScale().x - 0.9f) < 1e-6f,
        endLines.sideTop->GetComponent<engine::Rigidbody>() != nullptr,
        step3 && !step3->GetComponent<engine::Rigidbody>()->isKinematic,
        !step3,
        Near(ColorOf(Lines(next).energyPoint), glow, 1e-4f),
    };
    for (std::size_t i = 0; i < moments.size(); ++i) {
      // Keeps the first frame alone, as some states end again: the bridge leaves its lifted height
      // when it falls.
      if (states[i] && !moments[i].seen) moments[i].seen = t;
    }
  }
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    ASSERT_TRUE(m.seen.has_value());
    // Two and a half frames, about 0.04 s, allow for events that can show only on whole frames.
    EXPECT_NEAR(*m.seen, m.expected, 2.5f * kFrame);
  }
  // Step 21 is up at 21 * 0.25 + 0.5 = 5.75 s and would not drop before 7.25 s, so it still exists
  // when the loop stops at 7 s.
  EXPECT_TRUE(Lines(*end.steps[21]).isGlowing) << "the last step glows once up";
}

TEST_F(PathEndStairTest, TheStartDrawsItsEntryLineTowardTheStairItIsReachedFrom) {
  Board({3, 3});
  for (bool toRight : {true, false}) {
    SCOPED_TRACE(toRight);
    engine::GameObject& cell = MakeCell(Kind::Start);
    // A stair running along +X reaches the next start from its left, and one running along +Z from
    // below, so the flag picks the side opposite to the stair's direction.
    cell.GetComponent<StartObject>()->DrawLineByLastEndObject(toRight);
    Seconds(0.6f);
    LineDrawer& lines = Lines(cell);
    EXPECT_EQ(lines.connectLeft, toRight);
    EXPECT_EQ(lines.connectDown, !toRight);
    EXPECT_FALSE(lines.connectTop || lines.connectRight);
    const auto& drawn = toRight ? lines.innerLineLeft : lines.innerLineDown;
    EXPECT_FLOAT_EQ(drawn->transform().localScale().x, 0.4f);
  }
}

TEST_F(PathEndStairTest, ACollectiblePaysOnceThoughTheRoutePassesItTwice) {
  engine::GameObject& holder = E().CreateGameObject("Necessary");
  auto& collectible = holder.AddComponent<NecessaryObject>();
  content::WireCollectibleHooks(collectible);
  collectible.innerObject = &E().CreateGameObject("Inner", &holder.transform());
  int bursts = 0;
  // The template's build function does the counting, so each burst made from it adds one.
  collectible.particle = {"Burst", [&bursts](engine::GameObject&) { ++bursts; }};
  auto& trigger = holder.AddComponent<engine::SphereCollider>();
  trigger.isTrigger = true;
  trigger.radius = 0.3f;

  // The bodies are kinematic so that they stay where the test puts them. They wait 5 units away,
  // well outside the trigger's 0.3 radius plus the box's half-width of 0.1.
  auto walker = [&](const char* name, const char* tag) -> engine::GameObject& {
    engine::GameObject& object = E().CreateGameObject(name);
    object.tag = tag;
    object.AddComponent<engine::BoxCollider>().size = glm::vec3(0.2f);
    object.AddComponent<engine::Rigidbody>().isKinematic = true;
    object.transform().SetPosition({5.0f, 0.0f, 0.0f});
    return object;
  };
  engine::GameObject& stranger = walker("Piece", "Untagged");
  engine::GameObject& player = walker("Player", "Player");
  Frames(1);

  // Something other than the character passes first: nothing is taken.
  stranger.transform().SetPosition({0.0f, 0.0f, 0.0f});
  Frames(2);
  EXPECT_FALSE(collectible.taken);
  stranger.transform().SetPosition({5.0f, 0.0f, 0.0f});

  // The character passes, leaves, and the route brings it back.
  for (int pass = 0; pass < 2; ++pass) {
    // Moving out again ends the overlap, so the second pass is a new entry into the trigger and
    // not a continued one.
    player.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Frames(2);
    player.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Frames(2);
  }
  collectible.Take();  // and a board cell hands it over as well
  EXPECT_TRUE(collectible.taken);
  // Three chances to pay, two passes and the direct Take, still give one coin. The check reads the
  // total, so the count has to be zero when the test begins.
  EXPECT_EQ(GoldManager::GoldCount(), 1);
  EXPECT_EQ(bursts, 1);
  EXPECT_FALSE(collectible.innerObject->activeSelf());
}

TEST_F(PathEndStairTest, ACollectibleFloatsUpAndDownAndKeepsTurningTheSameWay) {
  engine::GameObject& holder = E().CreateGameObject("Necessary");
  holder.AddComponent<NecessaryObject>();
  engine::Transform& t = holder.transform();
  const glm::vec3 side(1.0f, 0.0f, 0.0f);
  struct Moment {
    float at;       // s
    float height;   // local
    float degrees;  // turned about +Y so far
  };
  // The float swings each way in 2 s; the turn adds a quarter every 2 s, past a whole turn.
  const Moment moments[] = {{2.0f, 0.3f, 90.0f}, {4.0f, 0.0f, 180.0f}, {10.0f, 0.3f, 450.0f}};
  float now = 0.0f;
  Frames(1);  // it starts moving once started
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    // Advances by the difference, since the scene keeps running between moments: 2 s, 2 s, then 6
    // s.
    Seconds(m.at - now);
    now = m.at;
    EXPECT_NEAR(t.localPosition().y, m.height, 0.01f);
    // Compares a turned vector because 450 and 90 degrees are the same rotation. The 180 at 4 s is
    // what tells steady turning from swinging back, which would give 0.
    const glm::vec3 expected =
        engine::QuaternionFromEuler({0.0f, m.degrees, 0.0f}) * side;
    EXPECT_TRUE(Near(t.localRotation() * side, expected, 0.03f));
  }
}

TEST_F(PathEndStairTest, TheConfettiShowsForFiveSecondsPerActivation) {
  engine::GameObject& object = E().CreateGameObject("ConfettiManager");
  engine::GameObject& effect = E().CreateGameObject("Confetti", &object.transform());
  // Inactive while it is put together, so that Confetti is assigned before the manager wakes and
  // hides it.
  object.SetActive(false);
  auto& manager = object.AddComponent<ConfettiManager>();
  manager.Confetti = &effect;
  object.SetActive(true);
  ASSERT_EQ(ConfettiManager::instance.get(), &manager);
  EXPECT_FALSE(effect.activeSelf()) << "hidden from the start";
  EXPECT_TRUE(object.keptAcrossLoads());

  manager.ActivateConfetti(true);
  EXPECT_TRUE(effect.activeSelf());
  // 4.9 s and then 5.1 s bracket the five seconds without depending on the exact frame.
  Seconds(4.9f);
  EXPECT_TRUE(effect.activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(effect.activeSelf());

  // Switching off takes effect in the call itself, with no frame run in between and the five
  // seconds barely begun.
  manager.ActivateConfetti(true);
  manager.ActivateConfetti(false);
  EXPECT_FALSE(effect.activeSelf());
}

}  // namespace
