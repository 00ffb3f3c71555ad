// What the server refuses: malformed requests (400), unknown paths (404), wrong methods (405),
// bodies past the limits (413), and bytes that are no HTTP at all. Nothing refused is stored, and
// the server answers the next good request.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include <nlohmann/json.hpp>

#include "server/ServerFixture.h"

namespace {

using servertest::ServerTest;

// Sends bad requests to a running server by three routes: a table of them through the fixture's
// HTTP client, oversized bodies through PostForm and PostJson, and raw bytes over sockets opened
// here. Each test then expects StoredRows() to be 0, a sum over the tables that leaves out the
// quota counts and the migrations. ReportsTest.cpp instantiates ServerTest for SQLite and
// PostgreSQL, which covers these tests too when both are linked into one program.
TEST_P(ServerTest, MalformedAndUnknownRequestsAreRefusedAndNothingIsStored) {
  struct Case {
    const char* method;
    const char* path;
    const char* contentType;
    std::string body;
    int status;
  };
  // Ends in an open "second=", so each case appends only the value under test: nothing leaves it
  // empty, "1&second=2" gives the field twice, and twenty nines exceed a 64-bit integer.
  const std::string level = "hash=h&userID=u&levelID=1&second=";
  // An unknown path wins over a wrong method: PUT /nowhere expects 404, while DELETE on the known
  // /events expects 405. Paths must match exactly, so the trailing slash of /api/user/hit/ makes
  // it unknown.
  const Case cases[] = {
      {"POST", "/api/user/level/second", "application/x-www-form-urlencoded", level + "1%2", 400},
      {"POST", "/api/user/level/second", "application/x-www-form-urlencoded", level + "%zz", 400},
      {"POST", "/api/user/level/second", "application/x-www-form-urlencoded", level + "12.5", 400},
      {"POST", "/api/user/level/second", "application/x-www-form-urlencoded", level, 400},
      {"POST", "/api/user/level/second", "application/x-www-form-urlencoded",
       level + "99999999999999999999", 400},
      {"POST", "/api/user/level/second", "application/x-www-form-urlencoded",
       "hash=h&userID=u&levelID=1", 400},  // no second
      {"POST", "/api/user/level/second", "application/x-www-form-urlencoded",
       level + "1&second=2", 400},  // given twice
      {"POST", "/api/user/level/second", "application/json", R"({"second":1})", 415},
      {"POST", "/api/user/log", "application/x-www-form-urlencoded",
       "hash=h&userID=u&level=Log&trace=&device=&message=%FF%FE", 400},  // no UTF-8
      {"POST", "/api/user/deviceID", "application/x-www-form-urlencoded", "deviceID=a%00b", 400},
      {"POST", "/events", "application/json", "not json", 400},
      {"POST", "/events", "application/json", R"({"events":{}})", 400},
      {"POST", "/events", "application/json", R"([{"name":"Level"}])", 400},
      {"POST", "/events", "application/json", R"({"events":[{"params":{}}]})", 400},
      {"POST", "/events", "application/json", R"({"events":[{"name":""}]})", 400},
      {"POST", "/events", "application/json", R"({"events":[{"name":"L","params":[1]}]})", 400},
      {"POST", "/events", "application/json",
       R"({"events":[{"name":"L","params":{"a":{"b":1}}}]})", 400},
      {"POST", "/events", "application/json", R"({"events":[{"name":"L","time":"now"}]})", 400},
      // One bad event refuses the whole batch: the good one before it is not kept either.
      {"POST", "/events", "application/json",
       R"({"events":[{"name":"level_passed"},{"name":7}]})", 400},
      {"POST", "/events", "text/plain", R"({"events":[]})", 415},
      {"GET", "/api/user/hit", "", "", 405},
      {"POST", "/config", "application/x-www-form-urlencoded", "a=1", 405},
      {"DELETE", "/events", "", "", 405},
      {"POST", "/api/user/unknown", "application/x-www-form-urlencoded", "a=1", 404},
      {"POST", "/api/user/hit/", "application/x-www-form-urlencoded", "", 404},
      {"POST", "/user/hit", "application/x-www-form-urlencoded", "", 404},
      {"GET", "/", "", "", 404},
      {"GET", "/level/json/test/../../config", "", "", 404},
      {"PUT", "/nowhere", "text/plain", "x", 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.body);
    httplib::Request request;
    request.method = c.method;
    request.path = c.path;
    request.body = c.body;
    // An empty type in the table means that no Content-Type header is set here.
    if (*c.contentType) request.set_header("Content-Type", c.contentType);
    const auto reply = client->send(request);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    // With exceptions off, a body that is no JSON parses to a discarded value; value() below then
    // throws, as it works only on objects, and the test still fails.
    const auto doc = nlohmann::json::parse(reply->body, nullptr, false);
    // The defaults are the failing answers, so a reply that lacks "success" or "error" does not
    // pass.
    EXPECT_EQ(doc.value("success", true), false) << reply->body;
    EXPECT_FALSE(doc.value("error", "").empty()) << reply->body;
    if (c.status == 405) {
      EXPECT_FALSE(reply->get_header_value("Allow").empty());
    }
  }
  EXPECT_EQ(StoredRows(), 0);
}

TEST_P(ServerTest, BodiesPastTheLimitsAreRefusedWhole) {
  // The size of the whole form is refused here, not the long field: ReportsTest.cpp has a
  // 5000-byte message cut to its cap and answered 200.
  const auto form = PostForm("/api/user/log", "hash=h&userID=u&level=Log&trace=&device=&message=" +
                                                  std::string(70000, 'x'));
  ASSERT_TRUE(form);
  EXPECT_EQ(form->status, 413);
  std::string batch = R"({"events":[)";
  // The loop includes 1000, so it makes 1001 events, about 13 KB in all. QuotasTest.cpp sends 1000
  // larger ones in a batch, so it is the count that is refused.
  for (int i = 0; i <= 1000; ++i) batch += std::string(i ? "," : "") + R"({"name":"a"})";
  const auto events = PostJson("/events", batch + "]}");
  ASSERT_TRUE(events);
  EXPECT_EQ(events->status, 413);
  // Valid JSON with no events, so only its length can earn the 413.
  const auto huge = PostJson("/events", R"({"events":[],"pad":")" + std::string(1100000, ' ') +
                                            "\"}");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 413);
  EXPECT_EQ(StoredRows(), 0);
}

TEST_P(ServerTest, BytesThatAreNoHttpGetNoAnswerOfConsequenceAndTheServerGoesOn) {
  // The first entry needs its explicit length of 16, since a string built from the bare literal
  // would end at the leading zero byte. The last announces 40 bytes and sends 14, a readable field
  // that must not be stored from a partial body.
  const std::string garbage[] = {
      std::string("\x00\x01\x02\xff garbage\r\n\r\n", 16),
      "GET\r\n\r\n",
      "POST /api/user/hit HTTP/1.1\r\nContent-Length: -5\r\n\r\n",
      "POST /api/user/hit HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
      "POST /events HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
      "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n",
      "POST /api/user/deviceID HTTP/1.1\r\nContent-Length: 40\r\n\r\ndeviceID=short",  // cut off
  };
  for (const std::string& bytes : garbage) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(reference->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // MSG_NOSIGNAL turns a write to a connection the server has already closed into an error
    // instead of a SIGPIPE that would end the test program.
    send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // Closing only the sending half tells the server that no more bytes will come, so it need not
    // wait for the missing body, while the reply can still be read.
    shutdown(fd, SHUT_WR);
    char answer[512];
    const ssize_t got = recv(fd, answer, sizeof answer - 1, 0);
    close(fd);
    // Either a 4xx reply or a closed connection; never a stored row.
    if (got > 0) {
      const std::string head(answer, static_cast<std::size_t>(got));
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // for any 4xx status.
      EXPECT_EQ(head.rfind("HTTP/1.1 4", 0), 0u) << head;
    }
  }
  EXPECT_EQ(StoredRows(), 0);
  // Comes after the check for zero rows, so the single row counted below is this request's own.
  const auto good = PostForm("/api/user/deviceID", "deviceID=abc");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->status, 200);
  EXPECT_EQ(Count("device_ids"), 1);
}

}  // namespace
