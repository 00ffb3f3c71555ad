// The camera rig: the board framings and their sizes, the flight to the next board and its
// arrival, the rate request, the framing modes (also asked for mid-flight), the follow glide on
// long frames and the shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/LevelManager.h"
#include "scene/PathEndFixture.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"

using pathtest::Near;

namespace {

// The rig's standing offset from the point it frames: expected positions below are written as
// target plus kOffset, and a camera that has not moved yet is expected at kOffset itself, framing
// the origin.
const glm::vec3 kOffset(-20.0f, 20.0f, -20.0f);

// Builds the managers each test needs on top of the path fixture and reads the rig back as
// position, size and framing. Tests that loop over cases build a fresh camera per case, then
// destroy it and run a frame, so no flight, follow flag or popup carries over into the next case.
class CameraManagerTest : public pathtest::PathEndTest {
 protected:
  // The level manager answers with a level id; it never builds a catalogue here.
  LevelManager& Levels(int levelID) {
    engine::GameObject& object = E().CreateGameObject("LevelManager");
    // The object stays inactive for good, which is why the instance pointer is set by hand below
    // and only levelID is filled in.
    object.SetActive(false);
    LevelManager& levels = object.AddComponent<LevelManager>();
    LevelManager::instance = &levels;
    levels.levelID = levelID;
    return levels;
  }

  // Returns an active popup manager whose message popup is built in code. The object is inactive
  // while the prefab is assigned and activated last, so the manager wakes with its prefab already
  // in place.
  PopupManager& Popups() {
    engine::GameObject& object = E().CreateGameObject("PopupManager");
    object.SetActive(false);
    PopupManager& popups = object.AddComponent<PopupManager>();
    // The prefab is a name and a function that fills the root object. Holder and messageText must
    // both be set here, because the rate request writes its text into the popup and the test reads
    // it back through messageText.
    popups.messagePopupPrefap = {"MessagePopup", [](engine::GameObject& root) {
                                   auto& popup = root.AddComponent<MessagePopup>();
                                   popup.Holder = &engine::RectTransform::Create(
                                                       "Holder", &root.transform())
                                                       .gameObject();
                                   popup.messageText =
                                       &popup.Holder->AddComponent<engine::Text>();
                                 }};
    object.SetActive(true);
    return popups;
  }

  static glm::vec3 Position(const CameraManager& camera) { return camera.transform().position(); }
  static float Size(const CameraManager& camera) { return camera.cam->orthographicSize; }
  // For unit quaternions the dot product is the cosine of half the angle between them, so 0.9999
  // allows about 1.6 degrees. The absolute value is needed because q and -q are the same rotation.
  static bool Framed(const CameraManager& camera) {
    return std::abs(glm::dot(camera.transform().rotation(),
                             engine::QuaternionFromEuler(camera.cameraAngle))) > 0.9999f;
  }
};

TEST_F(CameraManagerTest, FlightAndFarFramingSizesFollowTheBoardAndTheSmallestSize) {
  struct Case {
    Cell board;
    float minCameraSize;
    float flight, far;
  };
  // The sizes follow from the larger of (x + y) / 2 and the smallest size, times 1.5, with 0.5
  // more for the flight. For {4, 3} and 3 that is 3.5 * 1.5 = 5.25 far and 5.75 in flight; with a
  // smallest size of 6 it is 9 and 9.5.
  const Case cases[] = {
      {{4, 3}, 3.0f, 5.75f, 5.25f},  // (4 + 3) / 2 = 3.5 is above the smallest size
      {{4, 3}, 6.0f, 9.5f, 9.0f},    // the smallest size wins
      {{3, 5}, 3.0f, 6.5f, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.board << " min " << c.minCameraSize);
    Config::minCameraSize = c.minCameraSize;
    BoardManager& board = Board(c.board);
    // The far framing is given no target of its own, so the holder is put where the flight goes
    // and both framings can be checked against one point.
    board.levelHolder->transform().SetPosition({7.0f, 0.0f, 3.0f});
    CameraManager& camera = Camera();
    // The framed point shifts along z by half of length minus width: -0.5 for {4, 3} and +1 for
    // {3, 5}.
    const glm::vec3 alongDiagonal(0.0f, 0.0f, float(c.board.y - c.board.x) * 0.5f);

    camera.SetCameraWithBoardSize(c.board, {7.0f, 0.0f, 3.0f}, 2.0f, 0.0f);
    Seconds(2.1f);
    EXPECT_FLOAT_EQ(Size(camera), c.flight);
    EXPECT_TRUE(Near(Position(camera), glm::vec3(7, 0, 3) + alongDiagonal + kOffset));
    EXPECT_TRUE(Framed(camera));

    camera.SetCameraDistance(CameraDistance::far, 0.5f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Size(camera), c.far);
    EXPECT_TRUE(Near(Position(camera), glm::vec3(7, 0, 3) + alongDiagonal + kOffset));
    E().Destroy(camera.gameObject());
    Frames(1);
  }
}

TEST_F(CameraManagerTest, ABoardLongerThanWideIsFramedFurtherUpItsLength) {
  Board({3, 5});
  CameraManager& camera = Camera();
  // Both flags are switched on first, so the check right after SetCamera, before any frame runs,
  // shows that the call itself clears them.
  camera.followPlayer = camera.lookAtPlayer = true;
  camera.SetCamera({2.0f, 0.0f, -4.0f}, 7.0f, 1.0f, 0.5f);
  EXPECT_FALSE(camera.followPlayer || camera.lookAtPlayer);
  Seconds(0.4f);
  EXPECT_TRUE(Near(Position(camera), kOffset)) << "waits for its delay where it started";
  EXPECT_FLOAT_EQ(Size(camera), 8.0f);
  // The 0.5 s delay and the 1 s move end at 1.5 s, and this brings the total to 1.6 s. The board
  // is 2 longer than wide, so the target z of -4 becomes -3.
  Seconds(1.2f);
  EXPECT_TRUE(Near(Position(camera), glm::vec3(2.0f, 0.0f, -3.0f) + kOffset));
  EXPECT_FLOAT_EQ(Size(camera), 7.0f);
  EXPECT_TRUE(Framed(camera));

  int after = 0;
  // This call goes to the exact point it is given: z stays 1 on the same 3 by 5 board, without the
  // shift for its length. The callback must run exactly once.
  camera.SetCameraPosition({1.0f, 0.0f, 1.0f}, 0.5f, 0.0f, [&after] { ++after; });
  Seconds(0.6f);
  EXPECT_TRUE(Near(Position(camera), glm::vec3(1, 0, 1) + kOffset));
  EXPECT_EQ(after, 1);
}

TEST_F(CameraManagerTest, ASecondFlightRequestIsIgnoredAndTheArrivalRaisesTheNewBoard) {
  BoardManager& board = Board({4, 4});
  CameraManager& camera = Camera();
  // A negative start time cannot come from the running clock, so any later value of zero or more
  // shows that the board has risen.
  board.levelStartTime = -1.0f;

  camera.SetCameraWithBoardSize({4, 4}, {10.0f, 0.0f, 0.0f}, 2.0f, 0.0f);
  EXPECT_TRUE(camera.isCameraSendToNewLevel);
  EXPECT_FALSE(camera.isCameraOnTheNewLevel);
  Seconds(1.0f);
  // A different board and target, so that taking this request by mistake would show in the final
  // position. The time then reaches 1.9 s, just short of arrival, and 2.1 s, just past it.
  camera.SetCameraWithBoardSize({9, 9}, {-30.0f, 0.0f, 0.0f}, 2.0f, 0.0f);
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(board.levelStartTime, -1.0f) << "not arrived before 2 s";
  Seconds(0.2f);
  EXPECT_TRUE(Near(Position(camera), glm::vec3(10, 0, 0) + kOffset));
  EXPECT_FALSE(camera.isCameraSendToNewLevel);
  EXPECT_TRUE(camera.isCameraOnTheNewLevel);
  EXPECT_NEAR(board.levelStartTime, 2.0f, 0.05f) << "the board rose on arrival";

  // Once arrived, the next flight is taken.
  camera.SetCameraWithBoardSize({4, 4}, {20.0f, 0.0f, 0.0f}, 2.0f, 0.0f);
  Seconds(2.1f);
  EXPECT_TRUE(Near(Position(camera), glm::vec3(20, 0, 0) + kOffset));
  // The second flight leaves at about 2.1 s and lasts 2 s, hence 4.1.
  EXPECT_NEAR(board.levelStartTime, 4.1f, 0.05f);
}

TEST_F(CameraManagerTest, TheRateRequestComesOnlyOnArrivalAtLevelTwoOfTheSecondWorld) {
  auto platform = engine::CreateHeadlessPlatform({.graphics = false});
  struct Case {
    int orderIndex, levelID;
    int popups;
  };
  // World indices count from zero, so 1 is the second world. The first row is the one match; the
  // others change either the world or the level, so each condition is tested alone.
  const Case cases[] = {{1, 2, 1}, {0, 2, 0}, {1, 1, 0}, {1, 3, 0}, {5, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "world " << c.orderIndex << " level " << c.levelID);
    Config::WorldOrderIndex(c.orderIndex);
    Board({4, 4});
    Levels(c.levelID);
    PopupManager& popups = Popups();
    CameraManager& camera = Camera();

    camera.SetCameraWithBoardSize({4, 4}, {}, 2.0f, 0.0f);
    Seconds(2.1f);
    // An assertion that stops the test, because the popup looked up below is dereferenced without
    // a null check.
    ASSERT_EQ(popups.OpenCount(), c.popups);
    if (c.popups == 1) {
      auto* popup = popups.gameObject().GetComponentInChildren<MessagePopup>();
      EXPECT_EQ(popup->messageText->text(),
                "<color=#D9CA1C>RATE US</color>\n"
                "<sprite=\"Star\" index=0><sprite=\"Star\" index=0><sprite=\"Star\" index=0>"
                "<sprite=\"Star\" index=0><sprite=\"Star\" index=0>");
      // Cleared just before the press, so a matching line can only come from the OK button.
      log.lines.clear();
      popup->OKButton();
      const auto opened = log.Texts(engine::LogType::Log);
      EXPECT_TRUE(std::any_of(opened.begin(), opened.end(), [](const std::string& line) {
        return line.find("market://details?id=com.tarnwick.trailmaze") != std::string::npos;
      })) << "the OK button opens the store page";
    }
    E().Destroy(popups.gameObject());
    E().Destroy(camera.gameObject());
    Frames(1);
  }
}

TEST_F(CameraManagerTest, FramingModesSetTheirPositionSizeAndFollowing) {
  Config::minCameraSize = 3.0f;
  struct Case {
    CameraDistance mode;
    bool followAtOnce, follow, lookAt;
    float lookOffset;
    float size;
  };
  // Only middle follows from the moment of the call; follow and followEndPath start following once
  // their 0.5 s move is over. The far size is 1.5 * (4 + 3) / 2 = 5.25.
  const Case cases[] = {
      {CameraDistance::near, false, false, true, 0.5f, 2.8f},
      {CameraDistance::middle, true, true, false, -0.5f, 5.0f},
      {CameraDistance::far, false, false, false, 0.0f, 5.25f},
      {CameraDistance::follow, false, true, false, 0.0f, 5.0f},
      {CameraDistance::followEndPath, false, true, false, 0.0f, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    BoardManager& board = Board({4, 3});
    board.levelHolder->transform().SetPosition({0.0f, 0.0f, 0.0f});
    PlayerManager& player = Player();
    // Off the origin, where the board's holder stands, so a framing centred on the character
    // cannot be mistaken for one centred on the board.
    player.transform().SetPosition({3.0f, 0.0f, 4.0f});
    CameraManager& camera = Camera();
    camera.SetCameraDistance(c.mode, 0.5f);
    EXPECT_EQ(camera.followPlayer, c.followAtOnce);
    Seconds(0.6f);
    EXPECT_EQ(camera.followPlayer, c.follow);
    EXPECT_EQ(camera.lookAtPlayer, c.lookAt);
    EXPECT_FLOAT_EQ(camera.lookAtPlayerOffsetDistance, c.lookOffset);
    EXPECT_FLOAT_EQ(Size(camera), c.size);
    if (c.mode == CameraDistance::near) {
      // Near keeps the offset from the character but sits 10.2 lower, at a height of 20 - 10.2 =
      // 9.8.
      EXPECT_TRUE(Near(Position(camera), glm::vec3(3.0f, -10.2f, 4.0f) + kOffset));
    }
    if (c.mode == CameraDistance::follow) {
      // The tolerance is wider because a glide covers only a share of the remaining way in an
      // ordinary frame and closes in on the goal gradually.
      EXPECT_TRUE(Near(Position(camera), glm::vec3(3.0f, 0.0f, 4.0f) + kOffset, 0.01f));
    }
    if (c.mode == CameraDistance::far) {
      EXPECT_TRUE(Near(Position(camera), glm::vec3(0.0f, 0.0f, -0.5f) + kOffset));
    }
    if (c.mode == CameraDistance::far || c.mode == CameraDistance::followEndPath) {
      EXPECT_TRUE(Framed(camera)) << "turned to the framing angle";
    }

    camera.FollowPlayer(false);
    EXPECT_FALSE(camera.followPlayer || camera.lookAtPlayer);
    E().Destroy(camera.gameObject());
    E().Destroy(player.gameObject());
    Frames(1);
  }
}

TEST_F(CameraManagerTest, AFramingAskedForMidFlightLetsTheFlightArriveFirst) {
  for (CameraDistance mode : {CameraDistance::near, CameraDistance::middle, CameraDistance::far,
                              CameraDistance::follow, CameraDistance::followEndPath}) {
    SCOPED_TRACE(static_cast<int>(mode));
    BoardManager& board = Board({4, 4});
    board.levelStartTime = -1.0f;
    PlayerManager& player = Player();
    CameraManager& camera = Camera();

    camera.SetCameraWithBoardSize({4, 4}, {10.0f, 0.0f, 0.0f}, 2.0f, 0.0f);
    Seconds(1.0f);
    camera.SetCameraDistance(mode, 0.5f);
    // No time passes between the request and these checks, so the flight has to be completed
    // inside SetCameraDistance: flags switched and board raised, one second before it was due.
    EXPECT_FALSE(camera.isCameraSendToNewLevel);
    EXPECT_TRUE(camera.isCameraOnTheNewLevel);
    EXPECT_GE(board.levelStartTime, 0.0f) << "the new board rose";

    // The next flight is not refused as one still under way.
    Seconds(1.0f);
    camera.SetCameraWithBoardSize({4, 4}, {30.0f, 0.0f, 0.0f}, 2.0f, 0.0f);
    EXPECT_TRUE(camera.isCameraSendToNewLevel);
    Seconds(2.1f);
    // Middle, follow and followEndPath leave the camera following the character, so this also
    // shows that following does not pull the new flight off its target.
    EXPECT_TRUE(Near(Position(camera), glm::vec3(30, 0, 0) + kOffset));
    E().Destroy(camera.gameObject());
    E().Destroy(player.gameObject());
    Frames(1);
  }
}

TEST_F(CameraManagerTest, TheFollowGlideReachesTheCharacterOnALongFrameInsteadOfOvershooting) {
  struct Case {
    const char* name;
    float frame, timeScale;
    float share;  // of the way covered in one frame
  };
  // The share is ten times the scaled frame time, capped at 1. An ordinary frame gives 10 / 60;
  // the other two give 3.33, which without the cap would carry the camera far past the character.
  const Case cases[] = {
      {"an ordinary frame", 1.0f / 60.0f, 1.0f, 10.0f / 60.0f},
      {"a stalled frame", 1.0f / 3.0f, 1.0f, 1.0f},
      {"sped up twenty times", 1.0f / 60.0f, 20.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerManager& player = Player();
    player.transform().SetPosition({4.0f, 0.0f, 2.0f});
    CameraManager& camera = Camera();
    const glm::vec3 goal = glm::vec3(4.0f, 0.0f, 2.0f) + kOffset;
    camera.followPlayer = true;
    engine::Time::SetTimeScale(c.timeScale);
    // Each frame is measured from where the last one ended, so the share applies to the way still
    // left. In the two capped cases the first frame arrives and the other four must hold still.
    for (int frame = 0; frame < 5; ++frame) {
      const glm::vec3 before = Position(camera);
      E().Frame(c.frame);
      EXPECT_TRUE(Near(Position(camera), glm::mix(before, goal, c.share), 1e-3f)) << frame;
    }
    // The time scale is global state, so it is put back before the next case or test runs.
    engine::Time::SetTimeScale(1.0f);
    E().Destroy(camera.gameObject());
    E().Destroy(player.gameObject());
    Frames(1);
  }
}

TEST_F(CameraManagerTest, TheShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
  CameraManager& camera = Camera();
  const glm::vec3 home = Position(camera);
  camera.Shake();
  float largest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    const glm::vec3 off = glm::abs(Position(camera) - home);
    // Tracks the largest offset on a single axis, not the length of the offset, so the 0.1 limit
    // below holds per axis. The lower limit makes sure the camera moved at all.
    largest = std::max({largest, off.x, off.y, off.z});
  }
  Frames(2);
  EXPECT_GT(largest, 0.01f);
  EXPECT_LE(largest, 0.1f + 1e-4f);
  EXPECT_TRUE(Near(Position(camera), home, 1e-5f));
}

}  // namespace
