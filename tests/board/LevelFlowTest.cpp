// How a world scene starts and how levels follow each other: the home board and its framing,
// the one-time device report, the catalogue built once a process (the test world's from the
// level server), moving on and restarting through the board's hooks.
#include <gtest/gtest.h>

#include <string>

#include "board/BoardScene.h"
#include "engine/storage/PlayerPrefs.h"
#include "puzzle/BoardTypes.h"
#include "scene/CameraManager.h"
#include "scene/EndObject.h"
#include "scene/StartObject.h"
#include "services/Api.h"
#include "services/SaveKeys.h"
#include "services/SaveManager.h"

using boardtest::BoardScene;

namespace {

class LevelFlow : public GameTest {
 protected:
  LevelFlow() { engine::AddEngineSystems(*engineInstance, nullptr); }
  LevelManager& MakeLevels() {
    return engineInstance->CreateGameObject("LevelManager").AddComponent<LevelManager>();
  }
  // What the board was asked to do, in order.
  std::string asked;
  void Wire(LevelManager& levels) {
    levels.board.resetBoard = [this] { asked += "reset "; };
    levels.board.initGame = [this](int id) { asked += "init" + std::to_string(id) + " "; };
    levels.board.restartBoard = [this] { asked += "restart "; };
  }
};

constexpr const char* kThreeLevels = R"({"w1":[
  {"i":1,"w":3,"h":1,"s":"0x0","e":"2x0","b0":"1"},
  {"i":2,"w":3,"h":1,"s":"0x0","e":"2x0","b0":"1"},
  {"i":3,"w":3,"h":1,"s":"0x0","e":"2x0","b0":"1"}]})";

}  // namespace

TEST_F(BoardScene, AWorldSceneOpensOnItsHomeBoardFramedAtSizeNine) {
  world().CreateGameObject("Api").AddComponent<Api>();
  Build();
  // The first board of a scene stands at the origin: 3 x 3, only its end cell, at (0, 0).
  engine::GameObject* holder = board->levelHolder.get();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name, "LevelHolder");
  EXPECT_EQ(holder->tag, "Board");
  EXPECT_EQ(holder->transform().parent(), &board->transform());
  EXPECT_EQ(holder->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(board->boardSize, (Cell{3, 3}));
  EXPECT_EQ(board->endPoint, (Cell{0, 0}));
  EXPECT_EQ(board->endObject->name, "Cell_0_0");
  EXPECT_EQ(board->boardObjectMatrix.At({2, 1})->name, "Cell_2_1");
  EXPECT_FALSE(board->boardObjectMatrix.At({2, 1})->activeSelf());  // waits below the board
  // No start cell: the start's writes fall on (0, 0) too, with no start object there.
  EXPECT_EQ(board->boardFillMatrix(0, 0), 1);
  EXPECT_EQ(board->boardBlockMatrix.At({0, 0}), nullptr);
  EXPECT_FALSE(Config::isGameBusy);
  // The device is reported once and remembered.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveKeys::deviceIDSended), 1);

  // The next board continues from the home board's stair: its entry point is the stair's end.
  Play(1);
  auto* end = board->lastEndObject->GetComponent<EndObject>();
  auto* start = board->startObject->GetComponent<StartObject>();
  ASSERT_NE(end, nullptr);
  ASSERT_NE(start, nullptr);
  const glm::vec3 finish = end->finishPoint->position();
  const glm::vec3 entry = start->beginPoint->position();
  EXPECT_NEAR(glm::length(finish - entry), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(start->beginPoint->localPosition()), 1.0f, 1e-4f);
}

TEST_F(BoardScene, TheHomeBoardIsFramedWithTheHomeSizeAndTheHomeSceneryRate) {
  world().CreateGameObject("Rig").AddComponent<engine::Camera>();
  engine::GameObject* rig = world().Find("Rig");
  rig->tag = "MainCamera";
  rig->AddComponent<CameraManager>();
  Config::environmentRate = 0.25f;
  Build();
  EXPECT_FLOAT_EQ(Config::environmentRate, 0.25f);  // put back after the home board
  Seconds(2.5f);
  // 1.5 x max(minCameraSize 6, (3 + 3) / 2).
  EXPECT_NEAR(rig->GetComponent<engine::Camera>()->orthographicSize, 9.0f, 1e-3f);
}

TEST_F(LevelFlow, StartReadsTheSavedLevelAndBuildsTheCatalogueOnlyOnce) {
  SaveManager::SetLevel(0, 4);
  Config::remoteLeveltext = kThreeLevels;
  LevelManager& first = MakeLevels();
  Frames(1);
  EXPECT_EQ(first.levelID, 4);
  EXPECT_TRUE(first.isLevelsCreated);
  EXPECT_EQ(first.LevelCount(0), 4);
  EXPECT_EQ(first.FindLevel(0, 3)->remoteID, 3);

  // A catalogue built before the start (by the loading scene, or here by hand) is kept.
  engineInstance = std::make_unique<engine::Engine>();
  engine::InstanceRegistry::ResetAll();
  LevelManager& built = MakeLevels();
  built.CreatedHomeSceneLevel();
  built.remoteLeveltext = R"({"w1":[{"i":9,"w":3,"h":1,"s":"0x0","e":"2x0"}]})";
  built.CreateAllLevels();
  Frames(1);
  EXPECT_EQ(built.LevelCount(0), 2);
  EXPECT_EQ(built.FindLevel(0, 1)->remoteID, 9);
}

TEST_F(LevelFlow, TheTestWorldBuildsFromItsCurrentTextWhenTheLevelServerCannotBeReached) {
  // Reached at start: the download fails and the second built-in text is built.
  Config::WorldOrderIndex(Config::testWorldOrderIndex);
  LevelManager& levels = MakeLevels();
  Frames(1);
  EXPECT_TRUE(levels.isLevelsCreated);
  EXPECT_EQ(levels.LevelCount(0), 39);
  EXPECT_EQ(levels.FindLevel(0, 1)->remoteID, 35);  // the second text's first id
  ASSERT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
  EXPECT_NE(log.Texts(engine::LogType::Error)[0].find("/level/json/test"), std::string::npos);

  // Loading the test world's scene tries again and builds from the text now current.
  for (const auto& [id, name] : Config::world_scenes) {
    engineInstance->RegisterScene(id, name, [] {});
  }
  levels.remoteLeveltext = R"({"w6":[{"i":61,"w":3,"h":1,"s":"0x0","e":"2x0"},
                                      {"i":62,"w":3,"h":1,"s":"0x0","e":"2x0"}]})";
  engineInstance->LoadScene("WaterScene");
  Frames(1);
  EXPECT_EQ(levels.LevelCount(5), 1);  // another world's scene downloads nothing
  engineInstance->LoadScene("TestScene");
  Frames(1);
  EXPECT_EQ(levels.LevelCount(5), 3);
  EXPECT_EQ(levels.FindLevel(5, 2)->remoteID, 62);
  EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 2u);
}

TEST_F(LevelFlow, MovingOnSavesAndBuildsUntilTheWorldsLastLevel) {
  Config::remoteLeveltext = kThreeLevels;
  LevelManager& levels = MakeLevels();
  Frames(1);
  Wire(levels);
  struct Case {
    int passed;
    int saved;  // the world's saved level afterwards
    const char* asked;
    bool loaded;
  };
  const Case cases[] = {
      {1, 2, "reset init2 ", true},
      {2, 3, "reset init3 ", true},
      {3, 3, "", false},  // the last: nothing saved, nothing built
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passed);
    SaveManager::SetLevel(0, c.passed);
    levels.levelID = c.passed;
    levels.isNextLevelLoaded = false;
    asked.clear();
    levels.LoadNextLevel();
    EXPECT_EQ(levels.levelID, c.passed + 1);
    EXPECT_EQ(SaveManager::GetLevel(0), c.saved);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(levels.isNextLevelLoaded, c.loaded);
  }
}

TEST_F(LevelFlow, RestartAsksTheBoardUnlessTheGameIsBusy) {
  LevelManager& levels = MakeLevels();
  Frames(1);
  levels.RestartLevel();  // no board wired yet: nothing to ask
  Wire(levels);
  levels.levelID = 2;
  levels.RestartLevel();
  Config::isGameBusy = true;
  levels.RestartLevel();
  EXPECT_EQ(asked, "restart ");
  EXPECT_EQ(levels.levelID, 2);
}
