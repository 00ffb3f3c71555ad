// The HTTP client against a real server on 127.0.0.1: round trips, several requests at once,
// every fault a network has, and callbacks whose owner has gone.
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "net/FaultServer.h"

namespace {

// A component that only owns requests.
class Requester : public engine::Component {};

using engine::HttpClient;
using engine::HttpResponse;
using nettest::FaultServer;

// Waits for the network between polls until `done` holds; gives up after about ten seconds of
// waiting, far beyond any answer on the loopback interface.
bool PumpUntil(HttpClient& http, const std::function<bool()>& done) {
  for (int round = 0; round < 1000 && !done(); ++round) http.WaitAndPoll(10);
  return done();
}

TEST(HttpForm, FieldsKeepTheirOrderAndEveryReservedByteIsEncoded) {
  struct Case {
    engine::HttpFormFields fields;
    std::string encoded;
  };
  const Case cases[] = {
      {{{"z", "1"}, {"a", "2"}, {"m", "3"}}, "z=1&a=2&m=3"},
      {{{"name", "two words"}}, "name=two%20words"},
      {{{"q", "a&b=c+d%e/f?g#h"}}, "q=a%26b%3Dc%2Bd%25e%2Ff%3Fg%23h"},
      {{{"keep", "AZaz09-._~"}}, "keep=AZaz09-._~"},
      {{{"text", "Günter ✓"}}, "text=G%C3%BCnter%20%E2%9C%93"},
      {{{"line", std::string("a\nb\0c", 5)}}, "line=a%0Ab%00c"},
      {{{"a b", ""}, {"", "x"}}, "a%20b=&=x"},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::FormEncode(c.fields), c.encoded);
}

TEST(HttpClient, GetAndPostArriveAsSentAndTheReplyComesBack) {
  FaultServer server;
  HttpClient http;
  struct Case {
    const char* what;
    std::function<void(HttpClient&, engine::HttpCallback)> send;
    nettest::ReceivedRequest expected;
  };
  const Case cases[] = {
      {"get",
       [&](HttpClient& h, engine::HttpCallback cb) {
         h.Get(server.Url("/echo?level=3&x=%20"), 2.0f, std::move(cb));
       },
       {"GET", "/echo?level=3&x=%20", "", ""}},
      {"form post",
       [&](HttpClient& h, engine::HttpCallback cb) {
         h.PostForm(server.Url("/echo/user/hit"),
                    {{"deviceID", "Ab3"}, {"model", "Pixel 7 & co"}, {"a", "é=1"}}, 2.0f,
                    std::move(cb));
       },
       {"POST", "/echo/user/hit", "application/x-www-form-urlencoded",
        "deviceID=Ab3&model=Pixel%207%20%26%20co&a=%C3%A9%3D1"}},
      {"body post",
       [&](HttpClient& h, engine::HttpCallback cb) {
         h.PostBody(server.Url("/echo/events"), R"([{"name":"Level"}])", "application/json",
                    2.0f, std::move(cb));
       },
       {"POST", "/echo/events", "application/json", R"([{"name":"Level"}])"}},
      {"empty form",
       [&](HttpClient& h, engine::HttpCallback cb) {
         h.PostForm(server.Url("/echo/empty"), {}, 2.0f, std::move(cb));
       },
       {"POST", "/echo/empty", "application/x-www-form-urlencoded", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<HttpResponse> reply;
    int calls = 0;
    c.send(http, [&](const HttpResponse& r) {
      reply = r;
      ++calls;
    });
    ASSERT_TRUE(PumpUntil(http, [&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->ok()) << reply->error;
    EXPECT_EQ(reply->status, 200);
    const nettest::ReceivedRequest& e = c.expected;
    EXPECT_EQ(reply->body, e.method + "\n" + e.target + "\n" + e.contentType + "\n" + e.body);
    const auto received = server.Received();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().body, e.body);
    // Exactly once, however long the client goes on polling.
    http.WaitAndPoll(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.pendingCount(), 0u);
  }
}

// Three requests wait on the server at once; each callback comes when its reply does, in the
// order the server answers, not the order asked.
TEST(HttpClient, SeveralRequestsAreInFlightAtOnceAndEachIsAnsweredWhenItsReplyComes) {
  FaultServer server;
  HttpClient http;
  std::vector<std::string> answered;
  for (const char* name : {"a", "b", "c"}) {
    http.Get(server.Url(std::string("/hold/") + name), 5.0f,
             [&answered](const HttpResponse& r) { answered.push_back(r.body); });
  }
  ASSERT_TRUE(PumpUntil(http, [&] { return server.held() == 3; }));
  EXPECT_EQ(http.pendingCount(), 3u);
  for (const char* name : {"c", "a", "b"}) {
    const std::size_t before = answered.size();
    server.Release(name);
    ASSERT_TRUE(PumpUntil(http, [&] { return answered.size() > before; })) << name;
  }
  EXPECT_EQ(answered, (std::vector<std::string>{"c", "a", "b"}));
}

// Each fault ends the request with an error text, once, and never with a body held beyond
// its limit. A reply with an error status is a whole reply: no error, but not ok().
TEST(HttpClient, EveryNetworkFaultEndsTheRequestWithAnError) {
  FaultServer server;
  HttpClient http;
  constexpr std::size_t kSmallLimit = 1000;
  constexpr std::size_t kDefaultLimit = 4u << 20;
  struct Case {
    const char* what;
    std::string url;
    float timeout;
    std::size_t limit;  // 0: the default
    long status;
    const char* errorHas;  // "" when no error is expected
    std::size_t bodyAtMost;
  };
  const std::string refused = "http://127.0.0.1:" + std::to_string(FaultServer::ClosedPort());
  const Case cases[] = {
      {"connection refused", refused + "/echo", 2.0f, 0, 0, "onnect", 0},
      {"no answer", server.Url("/silent"), 0.3f, 0, 0, "within 0.3 s", 0},
      {"server error", server.Url("/status/500"), 2.0f, 0, 500, "", 64},
      {"not found", server.Url("/nowhere"), 2.0f, 0, 404, "", 64},
      {"garbage reply", server.Url("/garbage"), 2.0f, 0, 0, " ", 64},
      {"truncated body", server.Url("/truncated"), 2.0f, 0, 200, " ", 10},
      {"announced body over the limit", server.Url("/bytes/1001"), 2.0f, kSmallLimit, 200,
       "over 1000 bytes", kSmallLimit},
      {"streamed body over the limit", server.Url("/stream/50000"), 2.0f, kSmallLimit, 200,
       "over 1000 bytes", kSmallLimit},
      {"streamed body over the default limit", server.Url("/stream/5000000"), 5.0f, 0, 200,
       "over 4194304 bytes", kDefaultLimit},
      {"not a web address", "ftp://127.0.0.1/file", 2.0f, 0, 0, "not an http", 0},
      {"no address", "", 2.0f, 0, 0, "not an http", 0},
      {"no host", "http://", 2.0f, 0, 0, "not an http", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::HttpRequest request;
    request.url = c.url;
    request.timeout = c.timeout;
    request.maxBodyBytes = c.limit;
    std::optional<HttpResponse> reply;
    int calls = 0;
    http.Send(request, [&](const HttpResponse& r) {
      reply = r;
      ++calls;
    });
    ASSERT_TRUE(PumpUntil(http, [&] { return reply.has_value(); }));
    EXPECT_FALSE(reply->ok());
    EXPECT_EQ(reply->status, c.status);
    if (c.errorHas[0] == '\0') {
      EXPECT_EQ(reply->error, "");
    } else {
      EXPECT_NE(reply->error.find(c.errorHas), std::string::npos) << reply->error;
    }
    EXPECT_LE(reply->body.size(), c.bodyAtMost);
    http.WaitAndPoll(10);
    EXPECT_EQ(calls, 1);
  }
  // The silent server did get its request: the time-out, not a refusal, ended it.
  bool sawSilent = false;
  for (const auto& r : server.Received()) sawSilent = sawSilent || r.target == "/silent";
  EXPECT_TRUE(sawSilent);
}

// A line break in an address or content type would end a line of the request and add one of
// the sender's choosing: such a request is refused and nothing reaches the server.
TEST(HttpClient, NothingInAnAddressOrContentTypeAddsALineToTheRequest) {
  FaultServer server;
  HttpClient http;
  struct Case {
    std::string url;
    std::string contentType;
  };
  const Case cases[] = {
      {server.Url("/echo\r\nX-Extra: 1"), "text/plain"},
      {server.Url("/echo"), "text/plain\r\nX-Extra: 1"},
      {server.Url("/echo\n"), "text/plain"},
  };
  for (const Case& c : cases) {
    std::optional<HttpResponse> reply;
    http.PostBody(c.url, "x", c.contentType, 2.0f, [&](const HttpResponse& r) { reply = r; });
    ASSERT_TRUE(PumpUntil(http, [&] { return reply.has_value(); }));
    EXPECT_NE(reply->error.find("control character"), std::string::npos) << reply->error;
  }
  // A good request after them arrives alone.
  std::optional<HttpResponse> reply;
  http.Get(server.Url("/echo/after"), 2.0f, [&](const HttpResponse& r) { reply = r; });
  ASSERT_TRUE(PumpUntil(http, [&] { return reply.has_value(); }));
  ASSERT_EQ(server.Received().size(), 1u);
  EXPECT_EQ(server.Received()[0].target, "/echo/after");
}

TEST(HttpClient, ABodyExactlyAtTheLimitIsWhole) {
  FaultServer server;
  HttpClient http;
  for (const char* path : {"/bytes/1000", "/stream/1000"}) {
    SCOPED_TRACE(path);
    engine::HttpRequest request;
    request.url = server.Url(path);
    request.maxBodyBytes = 1000;
    std::optional<HttpResponse> reply;
    http.Send(request, [&](const HttpResponse& r) { reply = r; });
    ASSERT_TRUE(PumpUntil(http, [&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->ok()) << reply->error;
    EXPECT_EQ(reply->body.size(), 1000u);
  }
}

// A cancelled request and one whose owner was destroyed never call back; a callback may
// cancel another request and send a new one.
TEST(HttpClient, CancelledRequestsAndRequestsOfAGoneOwnerNeverCallBack) {
  FaultServer server;
  engine::Engine e;
  HttpClient& http = e.System<HttpClient>();
  std::vector<std::string> calls;

  const auto cancelled = http.Get(server.Url("/hold/cancelled"), 5.0f,
                                  [&](const HttpResponse&) { calls.push_back("cancelled"); });
  engine::GameObject& owner = e.CreateGameObject("Owner");
  auto& component = owner.AddComponent<Requester>();
  http.Get(server.Url("/hold/owned"), 5.0f, [&](const HttpResponse&) { calls.push_back("owned"); },
           &component);
  ASSERT_TRUE(PumpUntil(http, [&] { return server.held() == 2; }));
  http.Cancel(cancelled);
  http.Cancel(cancelled);  // twice is harmless
  engine::Destroy(owner);
  e.Frame(1.0f / 60.0f);
  EXPECT_EQ(http.pendingCount(), 0u);
  server.Release("cancelled");
  server.Release("owned");

  // Whichever of two answered requests comes first cancels the other and sends a third.
  engine::HttpRequestId ids[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const std::string name = i == 0 ? "first" : "second";
    ids[i] = http.Get(server.Url("/echo/" + name), 5.0f, [&, name, i](const HttpResponse&) {
      calls.push_back(name);
      http.Cancel(ids[1 - i]);
      http.Get(server.Url("/echo/third"), 5.0f,
               [&](const HttpResponse&) { calls.push_back("third"); });
    });
  }
  ASSERT_TRUE(PumpUntil(http, [&] { return http.pendingCount() == 0; }));
  http.WaitAndPoll(20);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0] == "first" || calls[0] == "second") << calls[0];
  EXPECT_EQ(calls[1], "third");
}

// In the game a reply is handed over inside a frame (its Input phase), never between frames.
TEST(HttpClient, RepliesAreHandedOverInsideAFrame) {
  FaultServer server;
  engine::Engine e;
  HttpClient& http = e.System<HttpClient>();
  bool insideFrame = false;
  std::optional<bool> answeredInsideFrame;
  http.Get(server.Url("/echo"), 2.0f,
           [&](const HttpResponse&) { answeredInsideFrame = insideFrame; });
  // Frames of an empty world take microseconds; this bounds the wait far beyond any reply.
  for (int frame = 0; frame < 2000000 && !answeredInsideFrame; ++frame) {
    insideFrame = true;
    e.Frame(1.0f / 60.0f);
    insideFrame = false;
  }
  ASSERT_TRUE(answeredInsideFrame.has_value());
  EXPECT_TRUE(*answeredInsideFrame);
}

// Requests still out when the client goes end without a call, and without touching freed
// memory (the sanitizers watch this one).
TEST(HttpClient, AClientDestroyedWithRequestsOutCallsNobody) {
  FaultServer server;
  int calls = 0;
  {
    HttpClient http;
    http.Get(server.Url("/silent"), 5.0f, [&](const HttpResponse&) { ++calls; });
    http.Get(server.Url("/hold/never"), 5.0f, [&](const HttpResponse&) { ++calls; });
    ASSERT_TRUE(PumpUntil(http, [&] { return server.held() == 1; }));
  }
  EXPECT_EQ(calls, 0);
}

}  // namespace
