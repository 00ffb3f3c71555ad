// The character's walk: the pace over the route, the stair rising in front of it, the entry
// onto the next board, the walk that ends on its own stair past a world's last level, the
// restart pose, and the running loop that never outlives the sound setting.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "scene/PathEndFixture.h"
#include "scene/SoundManager.h"
#include "services/SaveManager.h"

using pathtest::kFrame;
using pathtest::Kind;
using pathtest::Near;

namespace {

// Follows the character along a route, up the stair and onto the next board, and compares its
// position with the timing of the steps. BuildBoard() keeps the manager's fields as they are
// between levels: the old end becomes lastEndObject and the new board takes over start, end and
// holder. Calling Board() first gives it a manager, StandOn() puts the character on the start, and
// MovePlayer() begins the walk, which goes on to the stair by itself. The sound test needs no
// board.
class PlayerWalkTest : public pathtest::PathEndTest {
 protected:
  // Plain pointers into the scene, valid until the engine destroys the objects.
  struct Level {
    engine::GameObject* holder;
    engine::GameObject* start;
    engine::GameObject* end;
  };

  // Every board is 4 x 3, entered at (0, 1) and left at (3, 1), so each stair runs along +X
  // with 22 steps. A board after the first continues from the last end's stair, as the board
  // manager builds it.
  Level BuildBoard() {
    BoardManager& manager = *BoardManager::instance;
    engine::GameObject& holder = E().CreateGameObject("LevelHolder");
    Level board{&holder, &MakeCell(Kind::Start, {0, 1}, &holder.transform()),
                &MakeCell(Kind::End, {3, 1}, &holder.transform())};
    // Has to run before the fields below are overwritten, or the old end would be lost. On a new
    // manager endObject is still null, so the first board has no stair leading to it.
    if (manager.endObject) {
      manager.previousLevelHolder = manager.levelHolder;
      manager.lastEndObject = manager.endObject;
    }
    manager.levelHolder = &holder;
    manager.startObject = board.start;
    manager.endObject = board.end;
    manager.startPoint = {0, 1};
    manager.endPoint = {3, 1};
    // Places the board by the stair it is reached from, or gets null for the first board.
    // Positions read earlier than this would be out of date.
    manager.SetObjectsPositions(board.start, manager.lastEndObject.get());
    Frames(1);  // the end object builds its stair
    return board;
  }

  static std::deque<glm::vec3> Route(const Level& board, std::vector<Cell> cells) {
    std::deque<glm::vec3> route;
    for (Cell c : cells) {
      // Points are fixed in world space when the route is made. With the holder at (10, 0, 5),
      // cell (1, 1) becomes (11, 0, 6), and moving the holder later would not move the route.
      route.push_back(board.holder->transform().TransformPoint({float(c.x), 0.0f, float(c.y)}));
    }
    return route;
  }

  static void StandOn(PlayerManager& player, const Level& board) {
    player.transform().SetPosition(board.start->transform().position());
    player.onStartPoint = true;
  }

  static glm::vec3 Position(const PlayerManager& player) {
    return player.transform().position();
  }
};

TEST_F(PlayerWalkTest, OneCellOfRouteStartsAfterTheWaitTakesOneStepAndGoesStraightOnToTheStair) {
  Config::playerMovementSpeed = 0.3f;
  BoardManager& manager = Board({4, 3});
  PlayerManager& player = Player();
  CameraManager& camera = Camera();
  // Switched on first, so that the walk's switching them off can be seen.
  camera.followPlayer = camera.lookAtPlayer = true;
  const Level board = BuildBoard();
  StandOn(player, board);
  const glm::vec3 from = Position(player);
  const glm::vec3 cell = Route(board, {{1, 1}}).front();
  EndObject& end = *board.end->GetComponent<EndObject>();
  ASSERT_EQ(manager.lastEndObject.get(), nullptr);

  player.MovePlayer(Route(board, {{1, 1}}));
  EXPECT_FALSE(camera.followPlayer || camera.lookAtPlayer) << "the camera stops following";
  EXPECT_TRUE(player.playerIsMoving);
  EXPECT_FALSE(player.onStartPoint);

  struct Moment {
    const char* what;
    float expected;
    std::optional<float> seen;
  };
  // The walk waits 0.7 s, takes one cell at the pace of 0.3 s and then stands still for 0.5 s
  // while the first step rises. That rise time is not set here, so the last sum depends on the
  // configured duration.
  std::vector<Moment> moments = {
      {"sets off", 0.7f, {}},
      {"runs", 0.7f, {}},
      {"reaches the cell", 0.7f + 0.3f, {}},
      {"the stair's first step shows", 0.7f + 0.3f, {}},
      {"walks on along the stair", 0.7f + 0.3f + 0.5f, {}},
  };
  for (int frame = 1; frame <= 2 * 60; ++frame) {
    Frames(1);
    const float t = float(frame) * kFrame;
    // Entry i answers for moments[i]. The pause on the cell lasts many frames, so the tight limit
    // of 1e-5 is sure to meet the character standing on it.
    const bool states[] = {
        !Near(Position(player), from, 1e-5f),
        player.animator->GetBool("Run"),
        Near(Position(player), cell, 1e-5f),
        end.steps[0] && end.steps[0]->activeSelf(),
        Position(player).x > cell.x + 1e-4f,
    };
    for (std::size_t i = 0; i < moments.size(); ++i) {
      if (states[i] && !moments[i].seen) moments[i].seen = t;
    }
  }
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    ASSERT_TRUE(m.seen.has_value());
    EXPECT_NEAR(*m.seen, m.expected, 2.5f * kFrame);
  }
}

TEST_F(PlayerWalkTest, TheCharacterWalksOnlyOnRisenStepsAndEntersTheNextBoard) {
  Config::playerMovementSpeed = 0.25f;
  Config::endStepMoveUpDuration = 0.5f;
  Board({4, 3});
  PlayerManager& player = Player();
  const Level home = BuildBoard();
  const Level next = BuildBoard();  // built beyond, as the home screen's continue finds it
  // Put straight on the home end, so the time in the loop starts with the stair and holds no
  // route.
  player.transform().SetPosition(home.end->transform().position());
  EndObject& stair = *home.end->GetComponent<EndObject>();
  const glm::vec3 from = home.end->transform().position();

  player.moveEndPath();
  EXPECT_FALSE(player.animator->GetBool("Run")) << "waits for the first step";
  int framesOverSteps = 0;
  // Covers the 0.5 s rise of the first step and 22 steps of 0.25 s, 6 s in all, which brings the
  // character to the last step.
  for (int frame = 1; frame <= int((0.5f + 22 * 0.25f) / kFrame); ++frame) {
    Frames(1);
    const float out = Position(player).x - from.x;  // cells along the stair
    // Up to half a cell out the character is still over the end cell, where there is no step to
    // check.
    if (out <= 0.5f) continue;
    // Step n is centred n + 1 cells out and so reaches from n + 0.5 to n + 1.5. At 4 cells out,
    // floor(3.5) gives step 3. That step is up at 3 * 0.25 + 0.5 = 1.25 s, and the character
    // reaches its edge at 1.375 s, 0.125 s later.
    const auto& step = stair.steps[std::size_t(std::floor(out - 0.5f))];
    ASSERT_TRUE(step) << "a step under the character is gone at " << out;
    EXPECT_GE(step->transform().localPosition().y, -1e-6f) << "not yet up at " << out;
    ++framesOverSteps;
    // Frame 90 is 1.5 s: less the 0.5 s wait, 1 s at 0.25 s per cell makes 4 cells.
    if (frame == 90) {
      EXPECT_NEAR(out, 4.0f, 0.07f) << "4 cells out at 1.5 s, over step 3";
    }
  }
  // Makes sure that the checks above really ran: the character is past half a cell from about
  // 0.625 s on, roughly 320 frames.
  EXPECT_GT(framesOverSteps, 300);

  Seconds(0.5f);
  EXPECT_TRUE(Near(Position(player), next.start->transform().position(), 1e-4f));
  EXPECT_TRUE(player.onStartPoint);
  EXPECT_FALSE(player.playerIsMoving);
  EXPECT_FALSE(player.animator->GetBool("Run"));
}

TEST_F(PlayerWalkTest, PastAWorldsLastLevelTheWalkEndsOnItsOwnStairInsteadOfTheOneBefore) {
  Config::playerMovementSpeed = 0.25f;
  struct Case {
    const char* name;
    bool nextBoardBuilt;
  };
  // No single manager field names the right stair in both cases. With a next board, lastEndObject
  // is the current end and endObject the new one; without it, endObject is the current end and
  // lastEndObject the first. The walk has to climb the stair of the board it set out on.
  const Case cases[] = {{"the next board built as the walk sets off", true},
                        {"no next board: the world's last level", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardManager& manager = Board({4, 3});
    PlayerManager& player = Player();
    const Level first = BuildBoard();
    const Level current = BuildBoard();
    // The first board's stair was walked long ago: its steps are gone.
    for (const auto& step : first.end->GetComponent<EndObject>()->steps) E().Destroy(*step);
    Frames(1);
    StandOn(player, current);

    player.MovePlayer(Route(current, {{1, 1}, {2, 1}, {3, 1}}));
    std::optional<Level> next;
    // Built after MovePlayer(), so the manager's fields change while the character is still in its
    // starting wait.
    if (c.nextBoardBuilt) next = BuildBoard();
    ASSERT_EQ(manager.lastEndObject.get(), c.nextBoardBuilt ? current.end : first.end);

    // Adds up the starting wait, three cells, the rise of the first step and 22 steps, with one
    // second to spare.
    Seconds(0.7f + 3 * 0.25f + 0.5f + 22 * 0.25f + 1.0f);
    EndObject& climbed = *current.end->GetComponent<EndObject>();
    EXPECT_TRUE(Lines(*current.end).isGlowing) << "the current end's stair rose";
    if (next) {
      EXPECT_TRUE(Near(Position(player), next->start->transform().position(), 1e-4f));
      EXPECT_TRUE(player.onStartPoint);
      EXPECT_FALSE(player.playerIsMoving);
    } else {
      // With no board to enter, the character must come to rest on the finish point and must not
      // count as standing on a start.
      EXPECT_TRUE(Near(Position(player), climbed.finishPoint->position(), 1e-4f))
          << "stays at the far end of its own stair";
      EXPECT_FALSE(player.onStartPoint);
    }
    E().Destroy(player.gameObject());
    Frames(1);
  }
}

TEST_F(PlayerWalkTest, WithoutAStartObjectTheCharacterStaysAtTheEndOfTheStair) {
  BoardManager& manager = Board({4, 3});
  PlayerManager& player = Player();
  // Set to true beforehand, so that a call which cleared the flag without a start to go to would
  // be noticed.
  player.playerIsMoving = true;
  player.transform().SetPosition({7.0f, 0.0f, 2.0f});
  manager.startObject = nullptr;
  player.MovePlayerToNextBoard();
  Seconds(1.0f);
  EXPECT_TRUE(Near(Position(player), {7.0f, 0.0f, 2.0f}));
  EXPECT_TRUE(player.playerIsMoving) << "the walk flags are left as they are";
  EXPECT_FALSE(player.onStartPoint);
}

TEST_F(PlayerWalkTest, ARestartPutsTheCharacterBackOnTheStartAndEndsTheWalk) {
  BoardManager& manager = Board({4, 3});
  PlayerManager& player = Player();
  const Level board = BuildBoard();
  // Moves the holder off the origin, so that a reset which mixed up local and world positions
  // would miss the expected place. It comes before StandOn() and Route(), which read world
  // positions.
  board.holder->transform().SetPosition({10.0f, 0.0f, 5.0f});
  StandOn(player, board);
  player.MovePlayer(Route(board, {{1, 1}, {2, 1}}));
  Seconds(1.0f);

  player.ResetPlayer();
  // The character was reset in the middle of its route. Waiting on gives a walk that had not been
  // stopped the time to carry it away from the start.
  Seconds(2.0f);
  EXPECT_EQ(player.transform().parent(), &manager.levelHolder->transform());
  // Holder (10, 0, 5) plus start cell (0, 1), with board y laid along z.
  EXPECT_TRUE(Near(Position(player), {10.0f, 0.0f, 6.0f}));
  EXPECT_TRUE(player.transform().localRotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(player.currentPos, (Cell{0, 1}));
}

TEST_F(PlayerWalkTest, TheRunLoopStopsWhenTheCharacterStopsAndWhenSoundIsSwitchedOff) {
  engine::GameObject& object = E().CreateGameObject("SoundManager");
  // Keeps the manager from starting until its source and clip are set.
  object.SetActive(false);
  auto& sound = object.AddComponent<SoundManager>();
  auto& loop = E().CreateGameObject("Run", &object.transform()).AddComponent<engine::AudioSource>();
  // A looping source does not end by itself, so a false isPlaying() means that something stopped
  // it.
  loop.loop = true;
  sound.playerRunMusic = &loop;
  sound.run = engine::AudioClip::Create("run", std::vector<float>(44100, 0.1f));
  object.SetActive(true);
  PlayerManager& player = Player();

  player.PlayAnimRun(true);
  EXPECT_TRUE(loop.isPlaying());
  EXPECT_TRUE(player.animator->GetBool("Run"));
  // Sound goes off before the character stops. The stop must still get through, or the loop would
  // run on with nothing left to end it.
  SaveManager::SetSoundStatus(false);
  player.PlayAnimRun(false);
  EXPECT_FALSE(loop.isPlaying()) << "stopped although sound is off";
  EXPECT_FALSE(player.animator->GetBool("Run"));

  SaveManager::SetSoundStatus(true);
  player.PlayAnimRun(true);
  Frames(1);
  SaveManager::SetSoundStatus(false);
  // No call on the character happens here: the running loop has to be stopped within this one
  // frame by the change of the setting alone.
  Frames(1);
  EXPECT_FALSE(loop.isPlaying()) << "switched off mid-run";
  player.PlayAnimRun(true);
  Frames(1);
  EXPECT_FALSE(loop.isPlaying()) << "silent while sound is off";
}

}  // namespace
