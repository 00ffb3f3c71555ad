// The served files and the analytics collector: the test level text and the remote
// configuration as the operator's files hold them (edits taking effect at once, broken ones
// refused), and every event of a batch stored.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ServerFixture.h"

namespace {

using servertest::ServerTest;
using servertest::WriteFile;

TEST_P(ServerTest, TheTestLevelTextIsServedAsTheFileHoldsIt) {
  const auto missing = client->Get("/level/json/test");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);

  const std::string text = "{\"World1\":[{\"i\":1,\"s\":\"3x3\"}]}\n  ";
  WriteFile(server::LevelTextFile(dataDir), text);
  const auto served = client->Get("/level/json/test");
  ASSERT_TRUE(served);
  EXPECT_EQ(served->status, 200);
  EXPECT_EQ(served->body, text);
}

TEST_P(ServerTest, TheConfigurationIsTheOperatorsDocumentOrNothingBroken) {
  struct Case {
    const char* file;  // nullptr: no file
    int status;
    const char* body;  // with 200
  };
  const Case cases[] = {
      {nullptr, 200, "{}"},
      {R"({ "InterAdDelay": "30", "worldsOrder": "2/1/3/4/5" })", 200,
       R"({"InterAdDelay":"30","worldsOrder":"2/1/3/4/5"})"},
      {"{}", 200, "{}"},
      {R"({"InterAdDelay": 30})", 500, nullptr},  // a number, not a text
      {R"({"InterAdDelay": "30")", 500, nullptr},
      {R"(["InterAdDelay"])", 500, nullptr},
      {"", 500, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(no file)");
    std::filesystem::remove(server::ConfigFile(dataDir));
    if (c.file) WriteFile(server::ConfigFile(dataDir), c.file);
    const auto reply = client->Get("/config");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    if (c.body) {
      EXPECT_EQ(reply->body, c.body);
    } else {
      EXPECT_EQ(nlohmann::json::parse(reply->body, nullptr, false).value("success", true), false);
    }
  }
}

TEST_P(ServerTest, EveryEventOfABatchIsStored) {
  const auto reply = PostJson("/events", R"({"events":[
      {"name":"Level","params":{"Second":12},"time":1766600000.25},
      {"name":"level_passed","params":{},"time":1766600000.5},
      {"name":"worldChanged"},
      {"name":"x","params":{"text":"é","flag":true,"ratio":0.5}}]})");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, R"({"success":true,"stored":4})");
  const auto rows = Query("SELECT name, params, time FROM events ORDER BY id");
  const std::vector<std::vector<std::string>> expected{
      {"Level", R"({"Second":12})", "1766600000.25"},
      {"level_passed", "{}", "1766600000.5"},
      {"worldChanged", "{}", "<null>"},
      {"x", R"({"flag":true,"ratio":0.5,"text":"é"})", "<null>"}};
  EXPECT_EQ(rows, expected);

  // An empty batch is fine and stores nothing; a long name is cut at 64 bytes.
  const auto empty = PostJson("/events", R"({"events":[]})");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->body, R"({"success":true,"stored":0})");
  const auto longName = PostJson("/events", R"({"events":[{"name":")" + std::string(100, 'n') +
                                                R"("}]})");
  ASSERT_TRUE(longName);
  EXPECT_EQ(longName->status, 200);
  EXPECT_EQ(Query("SELECT name FROM events ORDER BY id DESC LIMIT 1")[0][0],
            std::string(64, 'n'));
}

}  // namespace
