// The test world's level text from a level server on 127.0.0.1: a start in the test world and
// a later "TestScene" load each build from the downloaded text; a refused port, an HTTP error,
// a silent server (given up after 2 s), a truncated body or a text the level reader refuses
// leave a catalogue built from the current text, and no server configured asks nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/InstanceRegistry.h"
#include "levels/LevelManager.h"
#include "services/Config.h"
#include "services_online/OnlineTest.h"
#include "services_online/ScriptedServer.h"

namespace {

using onlinetest::Answer;
using onlinetest::Request;
using onlinetest::ScriptedServer;

// Two test levels of ids 901 and 902 in the test world's slot.
const char* const kTestWorldText =
    R"({"w6":[)"
    R"({"i":901,"w":1,"h":3,"s":"0x0","e":"0x2","o":"","n":"","b0":"1","b1":null,"b2":null,"b3":null,"b4":null,"path":"0x1"},)"
    R"({"i":902,"w":1,"h":4,"s":"0x0","e":"0x3","o":"","n":"","b0":"11","b1":null,"b2":null,"b3":null,"b4":null,"path":"0x1"}]})";

class LevelDownloadTest : public onlinetest::OnlineTest {
 protected:
  LevelDownloadTest() { Config::WorldOrderIndex(Config::testWorldOrderIndex); }

  // A level manager started in the test world, run until its catalogue is built.
  LevelManager& StartInTestWorld(double* took = nullptr) {
    LevelManager& manager =
        engineInstance->CreateGameObject("LevelManager").AddComponent<LevelManager>();
    EXPECT_TRUE(RunUntil([&manager] { return manager.isLevelsCreated; }, 20.0, took));
    return manager;
  }
};

TEST_F(LevelDownloadTest, TheTestWorldIsBuiltFromTheServersText) {
  ScriptedServer server([](const Request& r) {
    if (r.method == "GET" && r.path == "/level/json/test") return Answer::Json(kTestWorldText);
    return Answer::Status(404);
  });
  InstallSettings::Set(At(server.base()));
  LevelManager& manager = StartInTestWorld();
  ASSERT_EQ(server.received().size(), 1u);
  EXPECT_EQ(manager.remoteLeveltext, kTestWorldText);
  ASSERT_EQ(manager.LevelCount(Config::testWorldOrderIndex), 3);
  EXPECT_EQ(manager.getRemoteIDFromLevelIndex(1), 901);
  EXPECT_EQ(manager.getRemoteIDFromLevelIndex(2), 902);
  EXPECT_EQ(manager.LevelCount(0), 1) << "a text of the test world alone fills no other world";
}

TEST_F(LevelDownloadTest, LoadingTheTestSceneDownloadsAgainAndRebuilds) {
  std::string served = "{}";
  ScriptedServer server([&served](const Request&) { return Answer::Json(served); });
  InstallSettings::Set(At(server.base()));
  Config::WorldOrderIndex(0);
  LevelManager& manager =
      engineInstance->CreateGameObject("LevelManager").AddComponent<LevelManager>();
  Frames(2);
  ASSERT_TRUE(manager.isLevelsCreated);
  EXPECT_TRUE(server.received().empty()) << "other worlds build from the configuration";

  served = kTestWorldText;
  engineInstance->RegisterScene(6, "TestScene", [] {});
  engineInstance->LoadScene("TestScene");
  ASSERT_TRUE(RunUntil([&server] { return server.received().size() == 1; }));
  ASSERT_TRUE(RunUntilQuiet());
  Frames(1);
  EXPECT_EQ(manager.remoteLeveltext, kTestWorldText);
  EXPECT_EQ(manager.LevelCount(Config::testWorldOrderIndex), 3);
}

TEST_F(LevelDownloadTest, EveryFaultBuildsFromTheCurrentText) {
  struct Case {
    const char* what;
    Answer answer;
    double atLeast;  // s the download may hold the start
  };
  const std::vector<Case> cases = {
      {"HTTP 500", Answer::Json(kTestWorldText, 500), 0.0},
      {"a truncated body", Answer::Truncated(std::string(kTestWorldText).substr(0, 60)), 0.0},
      {"garbage", Answer::Garbage(), 0.0},
      {"a text the level reader refuses", Answer::Json(R"({"w6":[{"i":"x"}]})"), 0.0},
      {"a silent server", Answer::Silent(), 1.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engineInstance.reset();
    engine::InstanceRegistry::ResetAll();
    engineInstance = std::make_unique<engine::Engine>();
    ScriptedServer server([&c](const Request&) { return c.answer; });
    InstallSettings::Set(At(server.base()));
    log.lines.clear();
    double took = 0.0;
    LevelManager& manager = StartInTestWorld(&took);
    EXPECT_GE(took, c.atLeast);
    EXPECT_LT(took, 5.0);
    EXPECT_TRUE(manager.isLevelsCreated);
    // The built-in text of the manager fills the first two worlds and leaves the test world
    // with its home level.
    EXPECT_EQ(manager.LevelCount(0), 39);
    EXPECT_EQ(manager.LevelCount(Config::testWorldOrderIndex), 1);
    EXPECT_FALSE(log.Texts(engine::LogType::Error).empty());
  }
  // A refused port.
  engineInstance.reset();
  engine::InstanceRegistry::ResetAll();
  engineInstance = std::make_unique<engine::Engine>();
  InstallSettings::Set(At(ScriptedServer::RefusedBase()));
  EXPECT_EQ(StartInTestWorld().LevelCount(0), 39);
}

TEST_F(LevelDownloadTest, WithNoLevelServerNothingIsAskedAndTheCurrentTextIsBuilt) {
  InstallSettings::Set(InstallSettings::Defaults());
  LevelManager& manager =
      engineInstance->CreateGameObject("LevelManager").AddComponent<LevelManager>();
  Frames(2);
  ASSERT_TRUE(manager.isLevelsCreated);
  EXPECT_EQ(manager.LevelCount(0), 39);
  EXPECT_EQ(engineInstance->GetSystem<engine::HttpClient>(), nullptr);
  ASSERT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
  EXPECT_NE(log.Texts(engine::LogType::Error)[0].find("none configured"), std::string::npos);
}

}  // namespace
