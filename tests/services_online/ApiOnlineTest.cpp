// The backend client against a server on 127.0.0.1: the fresh install's device description and
// user hit, a later start, every report's path and fields in order, the user hit stored only
// on success, the 2 s time-out, "deviceID yok", the backend switched off, and the log upload
// with its ignore list, its conditions and no feeding on itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/Api.h"
#include "services/Config.h"
#include "services/DeviceFieldNames.h"
#include "services/LogOutputHandler.h"
#include "services/SaveKeys.h"
#include "services_online/OnlineTest.h"
#include "services_online/ScriptedServer.h"

namespace {

using engine::PlayerPrefs;
using onlinetest::Answer;
using onlinetest::FormFields;
using onlinetest::Request;
using onlinetest::ScriptedServer;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Keeps the order and any duplicates, so comparing the result checks the sequence of the fields as
// well as their presence.
std::vector<std::string> Names(const Fields& fields) {
  std::vector<std::string> names;
  for (const auto& field : fields) names.push_back(field.first);
  return names;
}

// A backend that hands out "u1"/"h1" at every hit and takes every other report.
Answer Backend(const Request& r) {
  if (r.path == "/api/user/hit") return Answer::Json(R"({"success":true,"hash":"h1","userID":"u1"})");
  return Answer::Json("{}");
}

// A test stores ids in PlayerPrefs, installs the server's address, then starts the Api, whose
// start sends the hit. The address has to be set first, because that start already uses it.
class ApiOnlineTest : public onlinetest::OnlineTest {
 protected:
  Api& StartApi() { return engineInstance->CreateGameObject("Api").AddComponent<Api>(); }
  // Starts the game again: the engine and the registry are new, but PlayerPrefs is left alone, so
  // ids saved by the run before are still there.
  void NextRun() {
    engineInstance.reset();
    engine::InstanceRegistry::ResetAll();
    engineInstance = std::make_unique<engine::Engine>();
  }
};

TEST_F(ApiOnlineTest, AFreshInstallDescribesTheDeviceThenHitsAndStoresTheIdsItIsGiven) {
  ScriptedServer server(Backend);
  InstallSettings::Set(At(server.base()));
  StartApi();
  ASSERT_TRUE(RunUntilQuiet());

  const std::vector<Request> received = server.received();
  ASSERT_EQ(received.size(), 2u);
  // The description goes out first (a request each; their arrival order is the network's).
  const std::vector<Request> description = server.received("/api/user/systeminfo");
  const std::vector<Request> hit = server.received("/api/user/hit");
  ASSERT_EQ(description.size(), 1u);
  ASSERT_EQ(hit.size(), 1u);
  EXPECT_EQ(description[0].method, "POST");
  EXPECT_EQ(description[0].contentType, "application/x-www-form-urlencoded");

  const Fields device = FormFields(description[0].body);
  std::vector<std::string> expectedNames{std::string(devicefields::kID)};
  for (std::string_view name : devicefields::kProperties) expectedNames.emplace_back(name);
  EXPECT_EQ(Names(device), expectedNames);
  const std::string id = device[0].second;
  EXPECT_EQ(id.size(), 30u);
  EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      << id;
  EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::deviceID), id);
  const auto value = [&device](const std::string& name) {
    for (const auto& [n, v] : device) {
      if (n == name) return v;
    }
    return std::string("?");
  };
  EXPECT_EQ(value("deviceModel"), "Headless");
  EXPECT_EQ(value("deviceType"), "Desktop");
  EXPECT_EQ(value("graphicsDeviceType"), "Null") << "this platform was made without GL";
  EXPECT_EQ(value("supportsShadows"), "False");
  EXPECT_GT(std::stoi(value("systemMemorySize")), 0);

  EXPECT_EQ(FormFields(hit[0].body),
            (Fields{{"lang", "English"}, {"hash", ""}, {"userID", ""}, {"version", "1"},
                    {"platform", "IPhonePlayer"}}));
  EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::userID), "u1");
  EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::hash), "h1");

  // The next start only hits, carrying what the last hit gave.
  NextRun();
  ScriptedServer later(Backend);
  InstallSettings::Set(At(later.base()));
  StartApi();
  ASSERT_TRUE(RunUntilQuiet());
  ASSERT_EQ(later.received().size(), 1u);
  EXPECT_EQ(later.received()[0].path, "/api/user/hit");
  const Fields again = FormFields(later.received()[0].body);
  EXPECT_EQ(again[1], (std::pair<std::string, std::string>{"hash", "h1"}));
  EXPECT_EQ(again[2], (std::pair<std::string, std::string>{"userID", "u1"}));
}

TEST_F(ApiOnlineTest, TheDeviceIdDrawsEveryCharacterOfTheAlphabetAndNothingElse) {
  // Used without a game object or an engine start, so nothing is sent and only the generator runs.
  Api api;
  std::string seen;
  for (int i = 0; i < 200; ++i) {
    const std::string id = api.genarateDeviceID();
    ASSERT_EQ(id.size(), 30u);
    seen += id;
  }
  std::sort(seen.begin(), seen.end());
  // unique removes neighbouring duplicates only, so it depends on the sort before it.
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  std::string alphabet = api.characters;
  std::sort(alphabet.begin(), alphabet.end());
  // With even draws the chance of missing any one of 62 characters in 200 * 30 = 6000 draws is
  // below 10^-40, so a failure points at the generator and not at luck. As seen has no duplicates,
  // equality also shows that the alphabet repeats no character.
  EXPECT_EQ(seen, alphabet) << "6000 draws reach all 62 characters";
  // Generating an id also stores it, so the last of the 200 is what remains.
  EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::deviceID).size(), 30u);
}

TEST_F(ApiOnlineTest, TwoFreshInstallsOfOneSeedGetDifferentDeviceIds) {
  // The game's own random source starts alike on every install of one seed; the id must not.
  std::string ids[2];
  for (std::string& id : ids) {
    engine::Random::InitState(1);
    Api api;
    id = api.genarateDeviceID();
  }
  EXPECT_EQ(ids[0].size(), 30u);
  EXPECT_NE(ids[0], ids[1]);
}

// The replies that carry ids use "bad", while the store starts with u0 and h0, so anything taken
// over from a failed hit shows. The HTTP 500 row has a body that would pass by itself: the status
// has to count too.
TEST_F(ApiOnlineTest, AHitThatFailsStoresNothingAndLaterReportsCarryThePreviousIds) {
  struct Case {
    const char* what;
    Answer answer;
  };
  const std::vector<Case> cases = {
      {"success false", Answer::Json(R"({"success":false,"hash":"bad","userID":"bad"})")},
      {"success as a text", Answer::Json(R"({"success":"true","hash":"bad","userID":"bad"})")},
      {"HTTP 500 with a good body", Answer::Json(R"({"success":true,"hash":"bad","userID":"bad"})", 500)},
      {"a body that is no JSON", Answer::Json("success")},
      {"a truncated body", Answer::Truncated(R"({"success":true,"hash":"bad")")},
      {"garbage", Answer::Garbage()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextRun();
    // A stored device id keeps the start from sending the description, so the hit is its one
    // request.
    PlayerPrefs::SetString(SaveKeys::deviceID, "already");
    PlayerPrefs::SetString(SaveKeys::userID, "u0");
    PlayerPrefs::SetString(SaveKeys::hash, "h0");
    // Holds c by reference, which is sound because the server is destroyed at the end of the same
    // loop pass.
    ScriptedServer server([&c](const Request& r) {
      if (r.path == "/api/user/hit") return c.answer;
      return Answer::Json("{}");
    });
    InstallSettings::Set(At(server.base()));
    Api& api = StartApi();  // its start hits
    ASSERT_TRUE(RunUntilQuiet());
    ASSERT_EQ(server.received("/api/user/hit").size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::userID), "u0");
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::hash), "h0");
    // A later report shows which ids the client really uses, beyond what is in the store.
    api.sendLevelSecond(35, 12);
    ASSERT_TRUE(RunUntilQuiet());
    const std::vector<Request> seconds = server.received("/api/user/level/second");
    ASSERT_EQ(seconds.size(), 1u);
    // User reports begin with hash and then userID, so position 1 is the user id.
    EXPECT_EQ(FormFields(seconds[0].body)[1].second, "u0");
  }
}

TEST_F(ApiOnlineTest, EveryReportGoesToItsPathWithItsFieldsInOrder) {
  PlayerPrefs::SetString(SaveKeys::deviceID, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
  PlayerPrefs::SetString(SaveKeys::userID, "u 7");
  // Contains the two characters that separate form fields. Sent unescaped, "h&=7" would break into
  // two fields and the comparison below would fail.
  PlayerPrefs::SetString(SaveKeys::hash, "h&=7");
  ScriptedServer server(Backend);
  InstallSettings::Set(At(server.base()));
  Api& api = StartApi();
  ASSERT_TRUE(RunUntilQuiet());  // the start's hit
  // The start's hit has replaced both ids with u1 and h1, so the awkward ones are stored again
  // before the reports go out.
  PlayerPrefs::SetString(SaveKeys::userID, "u 7");
  PlayerPrefs::SetString(SaveKeys::hash, "h&=7");

  struct Case {
    std::function<void()> send;
    std::string path;
    Fields fields;
  };
  const Fields user = {{"hash", "h&=7"}, {"userID", "u 7"}};
  // Puts hash and userID in front of a report's own fields. The device id report is listed without
  // it, since it carries its one field alone.
  const auto with = [&user](Fields more) {
    Fields all = user;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // The level id -4 must arrive with its sign, and the log text with its line break and non-ASCII
  // letters intact.
  const std::vector<Case> cases = {
      {[&] { api.sendDeviceID(); }, "/api/user/deviceID",
       {{"deviceID", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd"}}},
      {[&] { api.sendLevelSecond(10035, 12); }, "/api/user/level/second",
       with({{"levelID", "10035"}, {"second", "12"}})},
      {[&] { api.sendHintUsed(-4); }, "/api/user/hint/used", with({{"levelID", "-4"}})},
      {[&] { api.sendLevelDiffuculty(35, 3); }, "/api/level/test/update/difficulty",
       with({{"levelID", "35"}, {"difficulty", "3"}})},
      {[&] { api.sendAdAction("rewarded", "completed"); }, "/api/user/ad/action",
       with({{"ad_Type", "rewarded"}, {"action", "completed"}})},
      {[&] { api.sendLog("Error", "a line\nwith ünïcode", "at frame 3", "Headless"); },
       "/api/user/log",
       with({{"level", "Error"}, {"message", "a line\nwith ünïcode"}, {"trace", "at frame 3"},
             {"device", "Headless"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The server keeps its record across the rows, so a row is judged by growth: one call must add
    // exactly one request.
    const std::size_t before = server.received().size();
    c.send();
    ASSERT_TRUE(RunUntilQuiet());
    const std::vector<Request> received = server.received();
    ASSERT_EQ(received.size(), before + 1);
    // The row before has already gone quiet, so the last request belongs to this one.
    EXPECT_EQ(received.back().path, c.path);
    EXPECT_EQ(FormFields(received.back().body), c.fields);
  }

  // Before any id was stored, the id report says so.
  PlayerPrefs::SetString(SaveKeys::deviceID, "");
  api.sendDeviceID();
  ASSERT_TRUE(RunUntilQuiet());
  // The placeholder travels in the deviceID field itself, so the report keeps its shape of a
  // single field.
  EXPECT_EQ(FormFields(server.received().back().body),
            (Fields{{"deviceID", "deviceID yok"}}));
}

TEST_F(ApiOnlineTest, ASilentBackendIsGivenUpAfterTwoSecondsAndPlayGoesOn) {
  // Leaves the hit as the only request, so the time measured is that of one time-out.
  PlayerPrefs::SetString(SaveKeys::deviceID, "already");
  ScriptedServer server([](const Request&) { return Answer::Silent(); });
  InstallSettings::Set(At(server.base()));
  StartApi();  // its start hits
  double took = 0.0;
  ASSERT_TRUE(RunUntilQuiet(20.0, &took));
  // The bounds leave room around the two seconds: 1.8 allows for timer slack, and 5.0 for a slow
  // machine.
  EXPECT_GE(took, 1.8);
  EXPECT_LT(took, 5.0);
  ASSERT_EQ(server.received("/api/user/hit").size(), 1u);
  // Asks for the key and not its value, since a failed hit must not even write an empty id.
  EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::userID));
  EXPECT_GT(engineInstance->time().frameCount, 10) << "frames kept coming while it waited";
}

TEST_F(ApiOnlineTest, WithTheBackendOffNothingIsSentAndNoDeviceIdIsMade) {
  InstallSettings::Set(InstallSettings::Defaults());
  Api& api = StartApi();
  // The calls are made directly as well, so the switch is checked for each of them and not just
  // for the start.
  api.sendUserDetail([](const UserHit&) {});
  api.sendLevelSecond(1, 2);
  api.sendDeviceID();
  // A few frames let the component's start run, as the absence of a request would otherwise prove
  // little.
  Frames(3);
  EXPECT_EQ(engineInstance->GetSystem<engine::HttpClient>(), nullptr) << "no request was made";
  // The stored device id is what marks the description as done. Making one now would cause a later
  // start with a backend to skip it.
  EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::deviceID))
      << "a backend set up later must still get the description";
}

// Parses replies directly, with no server. Fields are read one by one: a wrong type gives an empty
// text without spoiling the others, and success needs the JSON value true, so 1 gives false while
// "h" and "u" are still read. A reply that is an array, is cut short or is empty leaves the
// defaults.
TEST_F(ApiOnlineTest, TheUserHitReplyIsReadStrictly) {
  struct Case {
    const char* reply;
    bool success;
    const char* hash;
    const char* userID;
  };
  const std::vector<Case> cases = {
      {R"({"success":true,"hash":"h","userID":"u"})", true, "h", "u"},
      {R"({"userID":"u","success":true})", true, "", "u"},
      {R"({"success":true,"hash":7,"userID":["u"]})", true, "", ""},
      {R"({"success":1,"hash":"h","userID":"u"})", false, "h", "u"},
      {R"({"success":false})", false, "", ""},
      {R"([true])", false, "", ""},
      {R"({"success":true)", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    const UserHit hit = UserHit::FromJson(c.reply);
    EXPECT_EQ(hit.success, c.success) << c.reply;
    EXPECT_EQ(hit.hash, c.hash) << c.reply;
    EXPECT_EQ(hit.userID, c.userID) << c.reply;
  }
}

// Adds the log handler to the Api tests. A line written through engine::Log is picked up by
// LogOutputHandler and reaches the server as a post to /api/user/log.
class LogUploadTest : public ApiOnlineTest {
 protected:
  // Returns void because ASSERT_TRUE requires it. A failure here leaves this helper, but not the
  // test that called it.
  void SetUpBackend(ScriptedServer& server) {
    PlayerPrefs::SetString(SaveKeys::deviceID, "already");
    InstallSettings::Set(At(server.base()));
    // The engine's first root object, which a test below relies on to find the handler again.
    engine::GameObject& object = engineInstance->CreateGameObject("Api");
    object.AddComponent<Api>();
    object.AddComponent<LogOutputHandler>();
    // Once this is over the hit's ids are stored, so uploads made afterwards carry h1 and u1.
    ASSERT_TRUE(RunUntilQuiet());  // the start's hit
  }
  std::vector<Fields> Uploads(const ScriptedServer& server) {
    std::vector<Fields> uploads;
    for (const Request& r : server.received("/api/user/log")) uploads.push_back(FormFields(r.body));
    return uploads;
  }
};

// Five lines are written and two are held back, which leaves three. The ignore list matches whole
// messages: "Coroutine continue failure" stays here, while the same text followed by ", twice"
// goes up.
TEST_F(LogUploadTest, LinesGoUpWithTheirTypeButNotTheIgnoredOnes) {
  ScriptedServer server(Backend);
  SetUpBackend(server);
  engine::Log::Warning("the board has no start");
  engine::Log::Write(engine::LogType::Exception, "a routine threw", "in movePlayer");
  engine::Log::Info("Coroutine continue failure");
  engine::Log::Info("Audio: no output device; the game runs silent");
  engine::Log::Info("Coroutine continue failure, twice");
  ASSERT_TRUE(RunUntilQuiet());
  const std::vector<Fields> uploads = Uploads(server);
  ASSERT_EQ(uploads.size(), 3u);
  // Info lines go up under the level name "Log", and a line written without a trace sends that
  // field empty.
  std::vector<Fields> expected = {
      {{"hash", "h1"}, {"userID", "u1"}, {"level", "Warning"},
       {"message", "the board has no start"}, {"trace", ""}, {"device", "Headless"}},
      {{"hash", "h1"}, {"userID", "u1"}, {"level", "Exception"}, {"message", "a routine threw"},
       {"trace", "in movePlayer"}, {"device", "Headless"}},
      {{"hash", "h1"}, {"userID", "u1"}, {"level", "Log"},
       {"message", "Coroutine continue failure, twice"}, {"trace", ""}, {"device", "Headless"}}};
  // Several uploads are in flight at once, so the server may see them in any order.
  std::vector<Fields> sorted = uploads;
  // Fields compare element by element, so sorting both lists the same way makes the comparison
  // independent of arrival order.
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
}

// Three reasons for silence are tried in turn. Before the next is tested the earlier one is
// undone, so that each has to stop the upload by itself.
TEST_F(LogUploadTest, NothingGoesUpWithTheSwitchOffOrTheNetworkUnreachable) {
  ScriptedServer server(Backend);
  SetUpBackend(server);
  Config::log_output = 0;
  engine::Log::Warning("switched off");
  // Switched on again, so that the unreachable network is the sole reason for the next line to
  // stay.
  Config::log_output = 1;
  engine::PlatformConfig offline;
  offline.graphics = false;
  offline.internetReachable = false;
  // The old platform is destroyed before the new one is created, so the two never exist side by
  // side.
  platform.reset();
  platform = engine::CreateHeadlessPlatform(offline);
  engine::Log::Warning("no network");
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_TRUE(Uploads(server).empty());
  // Disabled, it stops listening.
  platform.reset();
  // The lambda is called on the spot to build the configuration. The network is reachable again,
  // which leaves the disabled handler as the only thing that can hold the line back.
  platform = engine::CreateHeadlessPlatform([] {
    engine::PlatformConfig online;
    online.graphics = false;
    online.internetReachable = true;
    return online;
  }());
  // The front root is the object made in SetUpBackend, which carries the handler.
  engineInstance->roots().front()->GetComponent<LogOutputHandler>()->SetEnabled(false);
  engine::Log::Warning("not listening");
  ASSERT_TRUE(RunUntilQuiet());
  EXPECT_TRUE(Uploads(server).empty());
}

// If a failed upload were logged and that line uploaded in turn, the uploads would go on without
// end. One line must give one request, however the server fails.
TEST_F(LogUploadTest, AFailingUploadNeverFeedsItself) {
  struct Case {
    const char* what;
    Answer answer;
  };
  const std::vector<Case> cases = {{"404", Answer::Status(404)},
                                   {"garbage", Answer::Garbage()},
                                   {"silent", Answer::Silent()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextRun();
    // Only the log path fails. The start's hit still gets a good reply, so the setup ends
    // normally.
    ScriptedServer server([&c](const Request& r) {
      if (r.path == "/api/user/log") return c.answer;
      return Backend(r);
    });
    SetUpBackend(server);
    engine::Log::Error("one line");
    ASSERT_TRUE(RunUntilQuiet());
    // Half a second of further frames gives a line caused by the failure the chance to go up, and
    // the second wait lets it arrive before the count.
    Frames(30);
    ASSERT_TRUE(RunUntilQuiet());
    EXPECT_EQ(Uploads(server).size(), 1u);
  }
}

}  // namespace
