// Play and a world's end: the saved level is played (built and framed in the real world scene)
// while the world's last level waits, even after a restart and in a world of one level; once
// that level is passed the world is marked completed and Play says so instead.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "content/Scenes.h"
#include "engine/net/HttpClient.h"
#include "services/InstallSettings.h"
#include "support/LoopbackHttpServer.h"
#include "home/HomeScene.h"
#include "scene/BoardManager.h"
#include "scene/CameraManager.h"
#include "levels/LevelManager.h"
#include "services/Config.h"
#include "services/SaveKeys.h"
#include "services/SaveManager.h"
#include "ui/HomePanel.h"
#include "ui/PopupManager.h"

namespace {

using hometest::HomeScene;

class WorldCompleted : public HomeScene {
 protected:
  // Play tapped on the home screen of the world at an order index; true when it was taken.
  bool PlayTaken(int orderIndex) {
    OpenWorld(orderIndex);
    const int before = PopupManager::instance->OpenCount();
    EXPECT_TRUE(Tap(hometest::kPlay));
    const bool taken = HomePanel::instance->isLoadLevelStarted;
    EXPECT_EQ(HomePanel::instance->isBusy, taken);
    EXPECT_EQ(PopupManager::instance->OpenCount(), before + (taken ? 0 : 1));
    if (!taken) {
      EXPECT_EQ(TextAt(hometest::kMessageText), "This World Completed!");
      // The message is put away, as a player would, before the next home screen.
      EXPECT_TRUE(Tap("PopupManager/Canvas/MessagePopup/Holder/OKButton"));
      Seconds(0.5f);
    }
    return taken;
  }
};

TEST_F(WorldCompleted, PassingAWorldsLastLevelMarksItAndKeepsTheSavedLevel) {
  const int last = levels->LevelCount(0) - 1;
  struct Case {
    int orderIndex;
    int passed;  // the level passed
    int savedAfter;
    bool completed;
  };
  const Case cases[] = {{0, last - 1, last, false}, {0, last, last, true}, {1, 1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("order index " + std::to_string(c.orderIndex) + ", level " +
                 std::to_string(c.passed));
    Config::WorldOrderIndex(c.orderIndex);
    SaveManager::SetWorldCompleted(c.orderIndex, false);
    SaveManager::SetLevel(c.orderIndex, c.passed);
    levels->levelID = c.passed;
    levels->LoadNextLevel();
    EXPECT_EQ(SaveManager::GetLevel(c.orderIndex), c.savedAfter);
    EXPECT_EQ(SaveManager::GetWorldCompleted(c.orderIndex), c.completed);
    EXPECT_EQ(store().GetInt(SaveKeys::WorldCompleted(c.orderIndex)).value_or(-1),
              c.completed ? 1 : 0);
  }
  // The other worlds' marks and levels are untouched, and the old keys keep their meaning.
  EXPECT_FALSE(SaveManager::GetWorldCompleted(2));
  EXPECT_EQ(store().GetInt("CurrentLevel0"), last);
  EXPECT_EQ(store().GetInt("WorldCompleted1"), 1) << "the mark's key: text and order index";
  // Only a stored 1 marks a world: a damaged store's other numbers leave it to play.
  store().SetInt("WorldCompleted3", 2);
  store().SetString("WorldCompleted4", "1");
  EXPECT_FALSE(SaveManager::GetWorldCompleted(3));
  EXPECT_FALSE(SaveManager::GetWorldCompleted(4));
}

TEST_F(WorldCompleted, AOneLevelWorldIsPlayedOnceThenSaysItIsCompleted) {
  // The second world of the built-in levels has one level; open it by level.
  ASSERT_EQ(levels->LevelCount(1), 2);
  SaveManager::SetUnlockWorldType(1, "l");
  SaveManager::SetUnlockWorldValue(1, 1);

  EXPECT_TRUE(PlayTaken(1)) << "its one level is still to play";
  EXPECT_TRUE(PlayTaken(1)) << "and stays so on a later home screen, as after a restart";
  levels->levelID = 1;  // played and passed
  levels->LoadNextLevel();
  EXPECT_FALSE(PlayTaken(1)) << "passed: the world is completed";
  EXPECT_TRUE(PlayTaken(0)) << "the first world is its own";
}

TEST_F(WorldCompleted, TheLastLevelSavedIsPlayedUntilItIsPassed) {
  const int last = levels->LevelCount(0) - 1;
  SaveManager::SetLevel(0, last);  // saved as it was loaded, then the game was left
  EXPECT_TRUE(PlayTaken(0));
  SaveManager::SetLevel(0, last + 1);  // a saved level past the world's levels
  EXPECT_FALSE(PlayTaken(0));
  SaveManager::SetLevel(0, last);
  SaveManager::SetWorldCompleted(0, true);
  EXPECT_FALSE(PlayTaken(0));
}

TEST_F(WorldCompleted, ACompletedWorldThatGrowsPlaysItsNextNewLevel) {
  std::ifstream file(std::string(TRAILMAZE_SOURCE_DIR) + "/data/packs/trailmaze-pack.json");
  std::ostringstream grown;
  grown << file.rdbuf();
  const int had = levels->LevelCount(0) - 1;
  struct Case {
    const char* what;
    bool countKept;    // the mark was saved with the world's count
    bool grows;        // the next text holds more levels of the world
    bool playsAfter;
    int savedAfter;
  };
  const Case cases[] = {
      {"completed, then more levels", true, true, true, had + 1},
      {"a mark saved before the count was kept", false, true, true, had + 1},
      {"completed, the same levels again", true, false, false, had},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    levels->WorldsLevels.clear();  // a fresh run's catalogue of the built-in levels
    levels->CreatedHomeSceneLevel();
    levels->remoteLeveltext = LevelManager::BuiltInLevelText();
    levels->CreateAllLevels();
    ASSERT_EQ(levels->LevelCount(0) - 1, had);
    Config::WorldOrderIndex(0);
    SaveManager::SetWorldCompleted(0, false);
    SaveManager::SetLevel(0, had);
    levels->levelID = had;
    levels->LoadNextLevel();  // the world's last level passed
    EXPECT_EQ(store().GetInt(SaveKeys::WorldCompletedLevels(0)), had);
    if (!c.countKept) store().SetInt(SaveKeys::WorldCompletedLevels(0), 0);
    EXPECT_FALSE(PlayTaken(0));

    levels->remoteLeveltext = c.grows ? grown.str() : LevelManager::BuiltInLevelText();
    levels->CreateAllLevels();
    EXPECT_EQ(SaveManager::GetLevel(0), c.savedAfter);
    EXPECT_EQ(SaveManager::GetWorldCompleted(0), !c.playsAfter);
    EXPECT_EQ(store().GetInt("CurrentLevel0"), c.savedAfter) << "the level key as it always was";
    EXPECT_EQ(PlayTaken(0), c.playsAfter);
    HomePanel::instance->isLoadLevelStarted = false;
  }
}

// Play in the real world scenes: the saved level is built beyond the home board and framed,
// in the first world and in the one-level second world alike.
class PlayInWorld : public gameui::GameUiTest {
 protected:
  void SetUp() override {
    HomePanel::worldChangeButtonsShowed = false;
    content::RegisterScenes(world());
  }
  void TearDown() override { HomePanel::worldChangeButtonsShowed = false; }
};

TEST_F(PlayInWorld, PlayResumesTheSavedLevelOfTheWorld) {
  SaveManager::SetUnlockWorldType(1, "l");
  SaveManager::SetUnlockWorldValue(1, 5);
  struct Case {
    int orderIndex;
    int saved;
  };
  const Case cases[] = {{0, 5}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("order index " + std::to_string(c.orderIndex));
    SaveManager::SetLevel(0, 5);
    SaveManager::SetLevel(c.orderIndex, c.saved);
    Config::WorldOrderIndex(c.orderIndex);
    ASSERT_TRUE(world().LoadScene(Config::WorldID()));
    Seconds(3.6f);  // the home board is built and Play has faded in
    ASSERT_TRUE(Tap(hometest::kPlay));
    CameraManager* camera = CameraManager::instance.get();
    ASSERT_NE(camera, nullptr);
    for (int frame = 0; frame < 60 * 30 && !camera->isCameraOnTheNewLevel; ++frame) Frames(1);
    ASSERT_TRUE(camera->isCameraOnTheNewLevel);
    EXPECT_EQ(LevelManager::instance->levelID, c.saved);
    const CellMatrix& board = LevelManager::instance->GetLevelBoardType(c.saved);
    EXPECT_EQ(BoardManager::instance->boardSize.x, board.Width());
    EXPECT_EQ(BoardManager::instance->boardSize.y, board.Height());
    EXPECT_FALSE(HomePanel::instance->BackgroundPanel->activeSelf()) << "the panel faded away";
  }
}

TEST_F(PlayInWorld, PlayInTheTestWorldDuringASlowDownloadPlaysLevelOneWhenTheTextArrives) {
  const char* text =
      R"({"w6":[{"i":901,"w":1,"h":3,"s":"0x0","e":"0x2","o":"","n":"","b0":"1","b1":null,"b2":null,"b3":null,"b4":null,"path":"0x1"}]})";
  testsupport::LoopbackHttpServer server(
      [text](testsupport::HttpConnection& c, const testsupport::HttpRequest& r) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        c.Send(testsupport::HttpReply(r.target == "/level/json/test" ? 200 : 404, text,
                                      "application/json"));
      });
  const InstallSettings previous = InstallSettings::Current();
  InstallSettings settings = InstallSettings::Defaults();
  settings.levelServerUrl = server.base();
  InstallSettings::Set(settings);
  // A run in the first world first: the catalogue is built there and counts as built.
  Config::WorldOrderIndex(0);
  ASSERT_TRUE(world().LoadScene(Config::WorldID()));
  Frames(2);
  ASSERT_TRUE(LevelManager::instance && LevelManager::instance->isLevelsCreated);

  Config::WorldOrderIndex(Config::testWorldOrderIndex);
  ASSERT_TRUE(world().LoadScene(Config::WorldID()));
  Frames(2);
  ASSERT_TRUE(LevelManager::instance->isLevelTextDownloading);
  ASSERT_TRUE(HomePanel::instance);
  const int messagesBefore = PopupManager::instance ? PopupManager::instance->OpenCount() : 0;
  HomePanel::instance->LoadLastLevel();  // what Play calls, pressed while the text downloads
  EXPECT_TRUE(HomePanel::instance->isLoadLevelStarted);
  CameraManager* camera = CameraManager::instance.get();
  ASSERT_NE(camera, nullptr);
  const auto start = std::chrono::steady_clock::now();
  while (!camera->isCameraOnTheNewLevel &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    world().System<engine::HttpClient>().WaitAndPoll(5);
    Frames(1);
  }
  InstallSettings::Set(previous);
  ASSERT_TRUE(camera->isCameraOnTheNewLevel);
  EXPECT_FALSE(LevelManager::instance->isLevelTextDownloading);
  EXPECT_EQ(LevelManager::instance->levelID, 1);
  EXPECT_EQ(LevelManager::instance->getRemoteIDFromLevelIndex(1), 901);
  EXPECT_EQ(BoardManager::instance->boardSize.x, 1);
  EXPECT_EQ(BoardManager::instance->boardSize.y, 3);
  if (PopupManager::instance) {
    EXPECT_EQ(PopupManager::instance->OpenCount(), messagesBefore) << "no world-completed message";
  }
}

}  // namespace
