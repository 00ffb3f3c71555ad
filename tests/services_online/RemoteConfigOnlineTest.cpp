// The start-up of remote configuration against a server on 127.0.0.1: values fetched,
// activated, applied and kept for a later run that is offline; the fetched flag raised in every
// outcome (network faults, an HTTP error, bodies that are no document, a silent server within
// its 5 s, no address, the service unavailable), each fault leaving usable values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/Config.h"
#include "services/NimbrelManager.h"
#include "services/RemoteConfig.h"
#include "services/SaveManager.h"
#include "services_online/OnlineTest.h"
#include "services_online/ScriptedServer.h"

namespace {

using onlinetest::Answer;
using onlinetest::Request;
using onlinetest::ScriptedServer;

// Runs the start-up of remote configuration from the manager's creation to the applied values,
// then reads the outcome from the static values of Config, from PlayerPrefs and from the log. A
// test installs the settings before it starts the manager, and a test of several runs calls
// NextRun between them, so that only what was saved carries over.
class RemoteConfigOnlineTest : public onlinetest::OnlineTest {
 protected:
  NimbrelManager& StartManager() {
    return engineInstance->CreateGameObject("NimbrelManager").AddComponent<NimbrelManager>();
  }
  // One start as the game makes it: the manager until its flag, then the values applied.
  void StartAndApply(double* took = nullptr) {
    // The ASSERT leaves this helper alone, not the test that called it: after a wait that fails,
    // nothing is applied and the caller's own expectations still run.
    NimbrelManager& manager = StartManager();
    ASSERT_TRUE(RunUntil([&manager] { return manager.isRemoteConfigFetched; }, 20.0, took));
    Config::SetRemoteConfigValues();
    SaveManager::CopyUnlockWorlds();
  }
  // A later run of the game on the same saved state.
  void NextRun() {
    // The engine goes first, so its components are destroyed before the registry and the service
    // they may use are reset. PlayerPrefs are left alone here, which is what makes the next start
    // a later run and not a fresh install.
    engineInstance.reset();
    engine::InstanceRegistry::ResetAll();
    RemoteConfig::DefaultInstance().Reset();
    // Config's values are static and outlive the engine. Without this reset, a value applied by
    // the run before could pass for one read back from the saved state.
    Config::ResetToDefaults();
    engineInstance = std::make_unique<engine::Engine>();
  }
};

TEST_F(RemoteConfigOnlineTest, FetchedValuesAreAppliedOverTheDefaultsAndKeptForAnOfflineRun) {
  ScriptedServer server([](const Request& r) {
    // At() puts the configuration under "/config", so a request to any other path gets a 404 and
    // the expected values would not arrive.
    if (r.path != "/config") return Answer::Status(404);
    return Answer::Json(R"({"worldsOrder":"5/4/3/2/1","InterAdDelay":"30","extra":"kept"})");
  });
  InstallSettings::Set(At(server.base()));

  StartAndApply();
  ASSERT_EQ(server.received().size(), 1u);
  EXPECT_EQ(server.received()[0].method, "GET");
  EXPECT_EQ(Config::worldsOrder, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(Config::InterAdDelay, 30);
  EXPECT_EQ(Config::unlockWorldValues, (std::vector<int>{0, 20, 200, 50, 500}))
      << "keys the document leaves out take the registered defaults";
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(RemoteConfig::activeValuesKey));

  // Offline next time: the values last fetched still hold.
  NextRun();
  // The scripted server is still running at this point, so the address has to change for the fetch
  // to fail. The 30 and the reversed order can then only come from the saved values.
  InstallSettings::Set(At(ScriptedServer::RefusedBase()));
  StartAndApply();
  EXPECT_EQ(Config::worldsOrder, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(Config::InterAdDelay, 30);

  // With the service switched off the installation plays with the built-in defaults.
  NextRun();
  // The first run's 30 must not come through here: 60 and the order 1 to 5 are the registered
  // defaults.
  InstallSettings::Set(InstallSettings::Defaults());
  StartAndApply();
  EXPECT_EQ(Config::worldsOrder, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Config::InterAdDelay, 60);
}

TEST_F(RemoteConfigOnlineTest, EveryFaultRaisesTheFlagAndLeavesTheValuesLastActivated) {
  struct Case {
    const char* what;
    Answer answer;
  };
  // The replies that carry a readable value offer 1, while the saved state holds 45, so a wrongly
  // accepted body shows up as 1. The truncated body has 19 characters under a Content-Length of
  // 119.
  const std::vector<Case> cases = {
      {"HTTP 500", Answer::Json(R"({"InterAdDelay":"1"})", 500)},
      {"a body that is no JSON", Answer::Json("InterAdDelay=1")},
      {"a JSON array", Answer::Json(R"(["InterAdDelay","1"])")},
      {"a truncated body", Answer::Truncated(R"({"InterAdDelay":"1")")},
      {"garbage for a reply", Answer::Garbage()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextRun();
    // An earlier run activated 45.
    engine::PlayerPrefs::SetString(RemoteConfig::activeValuesKey, R"({"InterAdDelay":"45"})");
    ScriptedServer server([&c](const Request&) { return c.answer; });
    InstallSettings::Set(At(server.base()));
    // Cleared for each case, so that the single warning counted below belongs to this start.
    log.lines.clear();
    StartAndApply();
    EXPECT_EQ(Config::InterAdDelay, 45);
    // The saved document holds InterAdDelay only, so the order falls back to the registered
    // default while the delay stays 45.
    EXPECT_EQ(Config::worldsOrder, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(engine::PlayerPrefs::GetString(RemoteConfig::activeValuesKey),
              R"({"InterAdDelay":"45"})")
        << "nothing wrong is stored";
    EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);
  }
  // A refused port: the defaults hold on a fresh install.
  NextRun();
  // An empty store drops the 45 seeded by the last case. It is put in before the manager starts,
  // so the start finds nothing saved and the delay is the default 60.
  engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryStore>());
  InstallSettings::Set(At(ScriptedServer::RefusedBase()));
  StartAndApply();
  EXPECT_EQ(Config::InterAdDelay, 60);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(RemoteConfig::activeValuesKey));
}

TEST_F(RemoteConfigOnlineTest, ASilentServerHoldsTheLoadingScreenForTheFetchsFiveSecondsOnly) {
  ScriptedServer server([](const Request&) { return Answer::Silent(); });
  InstallSettings::Set(At(server.base()));
  double took = 0.0;
  StartAndApply(&took);
  // The bounds leave slack around the 5 s limit, and both lie well below the 20 s after which
  // RunUntil gives up.
  EXPECT_GE(took, 4.5);
  EXPECT_LT(took, 10.0);
  EXPECT_EQ(Config::worldsOrder, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(RemoteConfigOnlineTest, MembersThatAreNoTextAreLeftOutAndTheOthersApply) {
  ScriptedServer server([](const Request&) {
    return Answer::Json(R"({"InterAdDelay":30,"hintRemintTime":"9","worldsOrder":null})");
  });
  InstallSettings::Set(At(server.base()));
  StartAndApply();
  EXPECT_EQ(Config::InterAdDelay, 60) << "a number where a text belongs is left out";
  EXPECT_EQ(Config::hintRemintTime, 9);
  EXPECT_EQ(Config::worldsOrder, (std::vector<int>{1, 2, 3, 4, 5}));
  // One warning for the number and one for the null; the valid "9" adds none.
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 2u);
}

TEST_F(RemoteConfigOnlineTest, WithNoAddressNothingIsRequestedAndTheFlagRisesAtOnce) {
  InstallSettings::Set(InstallSettings::Defaults());
  NimbrelManager& manager = StartManager();
  Frames(2);
  EXPECT_TRUE(manager.nimbrelInitialized);
  EXPECT_TRUE(manager.isRemoteConfigFetched);
  EXPECT_EQ(manager.dependencyStatus, 0);
  EXPECT_EQ(http().pendingCount(), 0u);
  EXPECT_EQ(engineInstance->time().targetFrameRate, 60);
}

// A service that reports itself unavailable, before and after the fix.
class UnavailableService : public RemoteConfig {
 public:
  // Only the dependency check is replaced; GetValue and the rest remain those of RemoteConfig.
  DependencyStatus CheckDependencies() const override {
    return DependencyStatus::UnavailableOther;
  }
};

TEST_F(RemoteConfigOnlineTest, AnUnavailableServiceIsLoggedAndTheGameGoesOnWithWhatItHas) {
  UnavailableService service;
  engine::GameObject& object = engineInstance->CreateGameObject("NimbrelManager");
  // The object stays inactive until remoteConfig points to the service above, so that the
  // manager's start-up does not run before the replacement is in place.
  object.SetActive(false);
  NimbrelManager& manager = object.AddComponent<NimbrelManager>();
  manager.remoteConfig = &service;
  object.SetActive(true);
  ASSERT_TRUE(RunUntil([&manager] { return manager.isRemoteConfigFetched; }, 5.0));
  EXPECT_EQ(manager.dependencyStatus, 7);
  EXPECT_FALSE(manager.nimbrelInitialized);
  EXPECT_EQ(log.Texts(engine::LogType::Error),
            (std::vector<std::string>{"NIMBREL dependencies: UnavailableOther"}));
  EXPECT_EQ(service.GetValue("worldsOrder"), std::nullopt) << "no defaults were registered";
  Config::SetRemoteConfigValues();
  // This order differs from the registered default 1 to 5, which shows that Config kept its own
  // values and took none from the service.
  EXPECT_EQ(Config::worldsOrder, (std::vector<int>{2, 1, 5, 4, 3})) << "the built-in values";
}

TEST_F(RemoteConfigOnlineTest, ASecondManagerDestroysItselfAndFetchesNothing) {
  InstallSettings::Set(InstallSettings::Defaults());
  NimbrelManager& first = StartManager();
  // The returned reference is dropped, as this second component is not expected to survive the
  // frames that follow.
  StartManager();
  Frames(2);
  EXPECT_EQ(NimbrelManager::instance.get(), &first);
  int managers = 0;
  for (engine::GameObject* root : engineInstance->roots()) {
    if (root->GetComponent<NimbrelManager>()) ++managers;
  }
  EXPECT_EQ(managers, 1);
}

}  // namespace
