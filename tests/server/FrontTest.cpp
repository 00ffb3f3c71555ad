// The server's front on bare bytes: every malformed request is answered with its 4xx, one log
// line, a closed connection and nothing stored; well-formed variants (chunked bodies, requests
// pipelined, 100-continue, HTTP/1.0) are served; and the caps and deadlines hold: connections
// per address, idle connections, requests that trickle in.
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "server/RawClient.h"
#include "server/ServerFixture.h"

namespace {

using servertest::Exchange;
using servertest::StatusOf;

class FrontTest : public servertest::ServerTest {
 protected:
  void Configure(server::ServerOptions& settings) override {
    settings.quiet = false;
    settings.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex);
      logLines.push_back(line);
    };
  }
  std::size_t LogLines() {
    std::lock_guard lock(logMutex);
    return logLines.size();
  }
  std::mutex logMutex;
  std::vector<std::string> logLines;
};

std::string Post(const std::string& path, const std::string& headers, const std::string& body) {
  return "POST " + path + " HTTP/1.1\r\nHost: t\r\n" + headers + "\r\n" + body;
}

TEST_P(FrontTest, EveryMalformedRequestGetsItsStatusOneLogLineAndAClosedConnection) {
  const std::string form = "deviceID=abc";
  const std::string length = "Content-Length: " + std::to_string(form.size()) + "\r\n";
  const std::string formType = "Content-Type: application/x-www-form-urlencoded\r\n";
  std::string garbage(4096, '\0');
  std::mt19937 random(7);
  for (char& c : garbage) c = static_cast<char>(random() & 0xFF);
  struct Case {
    const char* what;
    std::string bytes;
    int status;
  };
  const Case cases[] = {
      // Read whole but of a kind the server does not take: the client asks to close, as the
      // connection would otherwise stay open for its next request.
      {"multipart", Post("/api/user/deviceID",
                         "Content-Type: multipart/form-data; boundary=x\r\nConnection: close\r\n" +
                             length, form),
       415},
      {"plain text", Post("/api/user/deviceID",
                          "Content-Type: text/plain\r\nConnection: close\r\n" + length, form),
       415},
      {"two different lengths",
       Post("/api/user/deviceID", formType + length + "Content-Length: 3\r\n", form), 400},
      {"the same length twice", Post("/api/user/deviceID", formType + length + length, form),
       400},
      {"a list of lengths", Post("/api/user/deviceID", formType + "Content-Length: 12, 12\r\n", form),
       400},
      // The request pipelined behind it must not be read as one either.
      {"length and chunked",
       Post("/api/user/deviceID", formType + length + "Transfer-Encoding: chunked\r\n",
            "c\r\ndeviceID=abc\r\n0\r\n\r\n") +
           Post("/api/user/deviceID", formType + length, form),
       400},
      {"a negative length", Post("/api/user/deviceID", formType + "Content-Length: -1\r\n", form),
       400},
      {"a length that is no number",
       Post("/api/user/deviceID", formType + "Content-Length: 1e3\r\n", form), 400},
      {"another transfer coding",
       Post("/api/user/deviceID", formType + "Transfer-Encoding: gzip\r\n", form), 400},
      {"a broken chunk",
       Post("/api/user/deviceID", formType + "Transfer-Encoding: chunked\r\n", "zz\r\nabc\r\n"),
       400},
      {"binary garbage", garbage, 400},
      {"no version", "GET /config\r\n\r\n", 400},
      {"another version", "GET /config HTTP/2.0\r\nHost: t\r\n\r\n", 400},
      {"no Host", "GET /config HTTP/1.1\r\n\r\n", 400},
      {"two Hosts", "GET /config HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400},
      {"a folded header", "GET /config HTTP/1.1\r\nHost: t\r\nX-A: 1\r\n  2\r\n\r\n", 400},
      {"a space before the colon", "GET /config HTTP/1.1\r\nHost : t\r\n\r\n", 400},
      {"a target that is no path", "GET config HTTP/1.1\r\nHost: t\r\n\r\n", 400},
      {"an unknown expectation", "GET /config HTTP/1.1\r\nHost: t\r\nExpect: tea\r\n\r\n", 417},
      {"a long request line", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: t\r\n\r\n",
       414},
      {"long headers", "GET /config HTTP/1.1\r\nHost: t\r\nX-A: " + std::string(17000, 'a') +
                           "\r\n\r\n",
       431},
      {"a body past the limit",
       Post("/events", "Content-Type: application/json\r\nContent-Length: 2000000\r\n", "{"), 413},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = LogLines();
    bool closed = false;
    const std::string reply = Exchange(reference->port(), c.bytes, closed);
    EXPECT_EQ(StatusOf(reply), c.status) << reply;
    EXPECT_TRUE(closed);
    EXPECT_NE(reply.find("\"success\":false"), std::string::npos) << reply;
    // One reply only: nothing pipelined behind a refused request is answered.
    EXPECT_EQ(reply.find("HTTP/1.1 ", 1), std::string::npos) << reply;
    EXPECT_EQ(LogLines(), before + 1);
  }
  EXPECT_EQ(StoredRows(), 0);
}

TEST_P(FrontTest, ChunkedPipelinedContinuedAndOldRequestsAreServed) {
  const std::string formType = "Content-Type: application/x-www-form-urlencoded\r\n";
  bool closed = false;
  // A chunked body in two chunks, with a request pipelined behind it on the same connection
  // and a last one that asks to close.
  const std::string chunked =
      Post("/api/user/deviceID", formType + "Transfer-Encoding: chunked\r\n",
           "5\r\ndevic\r\n7;x=1\r\neID=one\r\n0\r\n\r\n");
  const std::string second = Post("/api/user/deviceID", formType + "Content-Length: 12\r\n",
                                  "deviceID=two");
  const std::string last =
      Post("/api/user/deviceID", formType + "Content-Length: 14\r\nConnection: close\r\n",
           "deviceID=three");
  const std::string replies = Exchange(reference->port(), chunked + second + last, closed);
  EXPECT_TRUE(closed);
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    at = replies.find("HTTP/1.1 ", at);
    ASSERT_NE(at, std::string::npos) << replies;
    EXPECT_EQ(StatusOf(replies, at), 200);
    ++at;
  }
  EXPECT_EQ(Query("SELECT \"deviceID\" FROM device_ids ORDER BY id"),
            (std::vector<std::vector<std::string>>{{"one"}, {"two"}, {"three"}}));

  // A client that waits for 100 Continue gets it before it sends its body.
  const int fd = servertest::ConnectFrom("127.0.0.1", reference->port());
  ASSERT_GE(fd, 0);
  const std::string head =
      "POST /api/user/deviceID HTTP/1.1\r\nHost: t\r\n" + formType +
      "Content-Length: 13\r\nExpect: 100-continue\r\n\r\n";
  send(fd, head.data(), head.size(), MSG_NOSIGNAL);
  char buffer[256];
  const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0))),
            "HTTP/1.1 100 Continue\r\n\r\n");
  send(fd, "deviceID=four", 13, MSG_NOSIGNAL);
  shutdown(fd, SHUT_WR);
  const std::string answer = servertest::ReadUntilClosed(fd, std::chrono::seconds(5), closed);
  close(fd);
  EXPECT_EQ(StatusOf(answer), 200) << answer;

  // HTTP/1.0 without keep-alive: one reply, then the server closes.
  const std::string old = Exchange(reference->port(), "GET /config HTTP/1.0\r\n\r\n", closed);
  EXPECT_EQ(StatusOf(old), 200) << old;
  EXPECT_NE(old.find("Connection: close"), std::string::npos);
  EXPECT_TRUE(closed);
}

class FrontLimitsTest : public FrontTest {
 protected:
  void Configure(server::ServerOptions& settings) override {
    FrontTest::Configure(settings);
    settings.requestTimeout = std::chrono::milliseconds(1000);
    settings.idleTimeout = std::chrono::milliseconds(300);
    settings.maxPerAddress = 4;
  }
};

TEST_P(FrontLimitsTest, CapsAndDeadlinesCloseWhatHoldsTheServer) {
  // One address holds four connections; the fifth is refused at once.
  std::vector<int> held;
  for (int i = 0; i < 4; ++i) held.push_back(servertest::ConnectFrom("127.0.0.9", reference->port()));
  bool closed = false;
  const std::string refused =
      Exchange(reference->port(), "GET /config HTTP/1.1\r\nHost: t\r\n\r\n", closed,
               std::chrono::seconds(5), "127.0.0.9");
  EXPECT_EQ(StatusOf(refused), 429) << refused;
  EXPECT_TRUE(closed);
  // Another address is served meanwhile.
  const std::string other = Exchange(reference->port(),
                                     "GET /config HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n",
                                     closed, std::chrono::seconds(5), "127.0.0.10");
  EXPECT_EQ(StatusOf(other), 200) << other;

  // Held connections that send nothing are closed after the idle time, without a reply.
  for (const int fd : held) {
    const std::string got = servertest::ReadUntilClosed(fd, std::chrono::seconds(5), closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(got, "");
    close(fd);
  }
  // A request that trickles in, a byte every 100 ms, is answered 408 at its deadline, though
  // every byte came well within the idle time.
  const int slow = servertest::ConnectFrom("127.0.0.11", reference->port());
  const std::string request = "GET /config HTTP/1.1\r\nHost: t\r\nX-Slow: " +
                              std::string(100, 'a') + "\r\n\r\n";
  std::string answer;
  const auto start = std::chrono::steady_clock::now();
  for (char c : request) {
    if (send(slow, &c, 1, MSG_NOSIGNAL) != 1) break;
    answer = servertest::ReadUntilClosed(slow, std::chrono::milliseconds(100), closed);
    if (closed || !answer.empty()) break;
  }
  if (!closed) answer += servertest::ReadUntilClosed(slow, std::chrono::seconds(5), closed);
  close(slow);
  EXPECT_EQ(StatusOf(answer), 408) << answer;
  EXPECT_TRUE(closed);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

INSTANTIATE_TEST_SUITE_P(Stores, FrontTest, ::testing::Values(servertest::StoreKind::Sqlite),
                         servertest::StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, FrontLimitsTest,
                         ::testing::Values(servertest::StoreKind::Sqlite), servertest::StoreName);

}  // namespace
