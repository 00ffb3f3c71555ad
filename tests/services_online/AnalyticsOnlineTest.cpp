// Analytics against a collector on 127.0.0.1: one JSON batch every 10 s of real time with the
// events in order, the last batch as the game ends, the queue's bound, failed batches dropped
// without a word, no collector meaning log lines only, and the game's two calls reaching the
// service (or nothing, without one).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "services/AnalyticsService.h"
#include "services/NimbrelManager.h"
#include "services_online/OnlineTest.h"
#include "services_online/ScriptedServer.h"

namespace {

using onlinetest::Answer;
using onlinetest::Request;
using onlinetest::ScriptedServer;

// The tests install settings first, then start the service, then move time with Frames, where 60
// frames make one second. RunUntilQuiet comes before the server's record is checked, so that
// requests under way have arrived.
class AnalyticsOnlineTest : public onlinetest::OnlineTest {
 protected:
  // The service is a component of the test's engine, so the reference is valid only until
  // engineInstance is reset.
  AnalyticsService& StartService() {
    return engineInstance->CreateGameObject("Analytics").AddComponent<AnalyticsService>();
  }
  // The batches the collector received, each as its parsed document.
  static std::vector<nlohmann::json> Batches(const ScriptedServer& server) {
    std::vector<nlohmann::json> batches;
    for (const Request& r : server.received("/events")) {
      // With exceptions turned off, a body that is no JSON becomes a discarded value, so a bad
      // batch still counts as one.
      batches.push_back(nlohmann::json::parse(r.body, nullptr, false));
    }
    return batches;
  }
  static Answer Collector(const Request& r) {
    // A batch posted to another path gets a 404 and is missing from Batches, which looks at
    // /events alone.
    return r.path == "/events" ? Answer::Json(R"({"success":true})") : Answer::Status(404);
  }
};

TEST_F(AnalyticsOnlineTest, EventsGoOutAsOneBatchEveryTenSecondsInTheOrderTheyCame) {
  ScriptedServer server(Collector);
  InstallSettings::Set(At(server.base()));
  AnalyticsService& analytics = StartService();
  Frames(60);  // 1 s
  analytics.LogEvent("Level", "Second", 12);
  analytics.LogEvent("level_passed");
  Frames(60 * 8);  // 9 s in all: not yet
  ASSERT_TRUE(RunUntilQuiet());
  // Waiting for quiet first makes this meaningful: a batch sent too early would have arrived by
  // now.
  EXPECT_TRUE(server.received().empty());

  // 60 + 480 + 61 frames make 601, one frame beyond the ten seconds.
  Frames(61);  // past 10 s
  ASSERT_TRUE(RunUntilQuiet());
  const std::vector<Request> received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].contentType, "application/json");
  const nlohmann::json batch = nlohmann::json::parse(received[0].body, nullptr, false);
  ASSERT_TRUE(batch.is_object()) << received[0].body;
  ASSERT_EQ(batch["events"].size(), 2u);
  EXPECT_EQ(batch["events"][0]["name"], "Level");
  EXPECT_EQ(batch["events"][0]["params"], (nlohmann::json{{"Second", 12}}));
  // The time is that of logging, not of sending: about 1.0 after 60 frames, although the batch
  // leaves at about 10. The tolerance of 0.05 s covers three frames.
  EXPECT_NEAR(batch["events"][0]["time"].get<double>(), 1.0, 0.05);
  EXPECT_EQ(batch["events"][1]["name"], "level_passed");
  // An event without parameters still carries an empty object, so the field is present in both
  // events.
  EXPECT_EQ(batch["events"][1]["params"], nlohmann::json::object());
  EXPECT_TRUE(analytics.queued().empty());

  // Nothing waiting: no empty batch; the next events wait for the next ten seconds.
  Frames(60 * 10 + 1);
  ASSERT_TRUE(RunUntilQuiet());
  // Still the one batch from before: an interval that ends with an empty queue posts nothing.
  EXPECT_EQ(server.received().size(), 1u);
  analytics.LogEvent("worldChanged");
  Frames(60 * 10 + 1);
  ASSERT_TRUE(RunUntilQuiet());
  ASSERT_EQ(Batches(server).size(), 2u);
  EXPECT_EQ(Batches(server)[1]["events"][0]["name"], "worldChanged");
}

TEST_F(AnalyticsOnlineTest, BatchesFollowRealTimeEvenWhenTheGameStandsStill) {
  ScriptedServer server(Collector);
  InstallSettings::Set(At(server.base()));
  AnalyticsService& analytics = StartService();
  // A time scale of 0 stops scaled game time, so a batch can go out only if the interval is
  // counted in unscaled time.
  engineInstance->time().timeScale = 0.0f;
  analytics.LogEvent("hint_used");
  Frames(60 * 10 + 1);
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_EQ(Batches(server).size(), 1u);
}

TEST_F(AnalyticsOnlineTest, WhatWaitsGoesOutWhenTheGameEnds) {
  ScriptedServer server(Collector);
  InstallSettings::Set(At(server.base()));
  AnalyticsService& analytics = StartService();
  analytics.LogEvent("Level", "Second", 3);
  analytics.LogEvent("level_passed");
  // Far short of ten seconds, so only the end of the game can send these events.
  Frames(5);
  // Destroys the engine together with the service, so analytics must not be used below. No engine
  // is left to run frames, so the batch has to reach the server before reset returns.
  engineInstance.reset();  // the game ends
  const std::vector<nlohmann::json> batches = Batches(server);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0]["events"].size(), 2u);
}

// The events are numbered 0 to 1004. With room for 1000, numbers 0 to 4 fall out, which leaves 5
// at the front and 1004 at the back.
TEST_F(AnalyticsOnlineTest, PastAThousandWaitingEventsTheOldestAreDroppedWithOneLine) {
  ScriptedServer server(Collector);
  InstallSettings::Set(At(server.base()));
  AnalyticsService& analytics = StartService();
  for (int i = 0; i < 1005; ++i) analytics.LogEvent("e", "i", i);
  ASSERT_EQ(analytics.queued().size(), 1000u);
  EXPECT_EQ(std::get<int>(analytics.queued().front().params[0].second), 5);
  EXPECT_EQ(std::get<int>(analytics.queued().back().params[0].second), 1004);
  // Five events were dropped but one warning was written: it marks the overflow, not each loss.
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);

  // Sends the queue at once instead of waiting for the interval, and leaves it empty for the
  // second overflow.
  analytics.Flush();
  ASSERT_TRUE(RunUntilQuiet());
  ASSERT_EQ(Batches(server).size(), 1u);
  EXPECT_EQ(Batches(server)[0]["events"].size(), 1000u);
  // A later overflow is told again.
  for (int i = 0; i < 1001; ++i) analytics.LogEvent("e");
  // 1001 events overflow the emptied queue by one. The second warning shows that the sent batch
  // made the service ready to warn again.
  EXPECT_EQ(log.Texts(engine::LogType::Warning).size(), 2u);
}

TEST_F(AnalyticsOnlineTest, AFailedBatchIsDroppedWithoutAWordAndPlayGoesOn) {
  ScriptedServer failing500([](const Request&) { return Answer::Status(500); });
  ScriptedServer garbage([](const Request&) { return Answer::Garbage(); });
  ScriptedServer silent([](const Request&) { return Answer::Silent(); });
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"HTTP 500", failing500.base()},
      {"garbage", garbage.base()},
      {"silent", silent.base()},
      {"refused", ScriptedServer::RefusedBase()}};
  for (const auto& [what, base] : cases) {
    SCOPED_TRACE(what);
    // Each row gets a new engine, so no queue carries over from the row before. The old engine
    // goes first, then the registry is cleared, and only then is the next one built.
    engineInstance.reset();
    engine::InstanceRegistry::ResetAll();
    engineInstance = std::make_unique<engine::Engine>();
    InstallSettings::Set(At(base));
    AnalyticsService& analytics = StartService();
    // Cleared after the start, so the check for an empty log covers just the logging and sending
    // of this event.
    log.lines.clear();
    analytics.LogEvent("level_passed");
    analytics.Flush();
    double took = 0.0;
    ASSERT_TRUE(RunUntilQuiet(20.0, &took));
    // Matters most for the silent server, which never answers: there only the client's time-out
    // ends the wait.
    EXPECT_LT(took, 8.0) << "a batch gives up after its time-out";
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(analytics.queued().empty()) << "the failed batch is not queued again";
    analytics.LogEvent("worldChanged");
    ASSERT_EQ(analytics.queued().size(), 1u) << "later events wait as before";
    EXPECT_EQ(analytics.queued().front().name, "worldChanged");
  }
}

TEST_F(AnalyticsOnlineTest, WithoutACollectorEventsAreOnlyLogged) {
  InstallSettings::Set(InstallSettings::Defaults());
  AnalyticsService& analytics = StartService();
  analytics.LogEvent("Level", "Second", 14);
  analytics.LogEvent("ComingSoonClicked");
  // Eleven seconds take the service past a full interval, so a batch would have been tried by now.
  Frames(60 * 11);
  EXPECT_TRUE(analytics.queued().empty());
  EXPECT_EQ(log.Texts(engine::LogType::Log),
            (std::vector<std::string>{"Analytics: Level Second=14", "Analytics: ComingSoonClicked"}));
  // A null result shows that no HTTP client was ever set up for these events.
  EXPECT_EQ(engineInstance->GetSystem<engine::HttpClient>(), nullptr);
}

// One manager is used before and after the service starts. It must look the service up at the
// call, since a result kept from the first calls would lose the later events.
TEST_F(AnalyticsOnlineTest, TheGamesCallsReachTheServiceAndDoNothingWithoutOne) {
  InstallSettings::Set(InstallSettings::Defaults());
  NimbrelManager& manager =
      engineInstance->CreateGameObject("NimbrelManager").AddComponent<NimbrelManager>();
  manager.SendEvent("level_passed");  // no analytics service: dropped, nothing happens
  manager.sendAnalyticsEvent("Level", "Second", 5);
  EXPECT_TRUE(log.Texts(engine::LogType::Log).empty());

  ScriptedServer server(Collector);
  InstallSettings::Set(At(server.base()));
  AnalyticsService& analytics = StartService();
  // No frames run after this, so both events are still queued and can be compared in the order of
  // the calls.
  manager.sendAnalyticsEvent("Level", "Second", 12);
  manager.SendEvent("level_passed");
  ASSERT_EQ(analytics.queued().size(), 2u);
  EXPECT_EQ(analytics.queued()[0].name, "Level");
  EXPECT_EQ(analytics.queued()[0].params.at(0).first, "Second");
  EXPECT_EQ(std::get<int>(analytics.queued()[0].params.at(0).second), 12);
  EXPECT_EQ(analytics.queued()[1].name, "level_passed");
}

}  // namespace
