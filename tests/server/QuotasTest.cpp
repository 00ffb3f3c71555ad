// What one client may take: a flood of valid batches from one address, or of reports from one
// user, is refused 429 with Retry-After past its limit while others are served; past the
// database's size cap reports are refused 507 and nothing stored is touched; events past the
// retention age are deleted in the background.
#include <chrono>
#include <string>
#include <thread>

#include "app/server/PostgresConnection.h"
#include "app/server/SqliteConnection.h"
#include "server/RawClient.h"
#include "server/ServerFixture.h"

namespace {

// One request on a new connection from `from`; the whole reply.
std::string Send(int port, const std::string& from, const std::string& path,
                 const std::string& type, const std::string& body) {
  bool closed = false;
  return servertest::Exchange(port,
                              "POST " + path + " HTTP/1.1\r\nHost: t\r\nConnection: close\r\n"
                              "Content-Type: " + type + "\r\nContent-Length: " +
                                  std::to_string(body.size()) + "\r\n\r\n" + body,
                              closed, std::chrono::seconds(20), from);
}

std::string Batch(int events, std::size_t pad) {
  std::string batch = R"({"events":[)";
  for (int i = 0; i < events; ++i) {
    batch += std::string(i ? "," : "") + R"({"name":"e","params":{"p":")" +
             std::string(pad, 'x') + R"("},"time":1.5})";
  }
  return batch + "]}";
}

int RetryAfter(const std::string& reply) {
  const std::size_t at = reply.find("Retry-After: ");
  return at == std::string::npos ? -1 : std::stoi(reply.substr(at + 13));
}

class QuotasTest : public servertest::ServerTest {
 protected:
  void Restart() {
    StopServer();
    Start();
  }
  // Rows written as the server would have, long ago.
  void WriteOldEvents(int count, long long received) {
    std::string error;
    std::unique_ptr<server::StoreConnection> connection;
    if (GetParam() == servertest::StoreKind::Sqlite) {
      connection = server::SqliteConnection::Open(where, false, error);
    } else {
      connection = server::PostgresConnection::Open(where, error);
    }
    ASSERT_TRUE(connection) << error;
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(connection->Exec("INSERT INTO events (received, name, params) VALUES (" +
                                     std::to_string(received) + ", 'old', '{}')",
                                 error),
                server::DbStatus::Ok)
          << error;
    }
  }
};

TEST_P(QuotasTest, AFloodIsRefused429PastItsLimitWhileOthersAreServed) {
  options.limits.itemsPerMinute = 100;
  // The count is per minute of the clock: a test that began in a minute's last seconds would
  // see its counts start again.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const long long second = std::chrono::duration_cast<std::chrono::seconds>(now).count() % 60;
  if (second > 45) std::this_thread::sleep_for(std::chrono::seconds(61 - second));
  Restart();
  const int port = reference->port();

  // Batches of 40 events from one address: two fit in the minute's 100, the rest are refused.
  int stored = 0;
  int limited = 0;
  for (int i = 0; i < 10; ++i) {
    const std::string reply = Send(port, "127.0.0.20", "/events", "application/json", Batch(40, 10));
    if (servertest::StatusOf(reply) == 200) ++stored;
    if (servertest::StatusOf(reply) == 429) {
      ++limited;
      EXPECT_GE(RetryAfter(reply), 1) << reply;
      EXPECT_LE(RetryAfter(reply), 60) << reply;
    }
    // Honest players, by address and by user, are served throughout.
    EXPECT_EQ(servertest::StatusOf(Send(port, "127.0.0.21", "/events", "application/json",
                                        Batch(1, 10))),
              200);
  }
  EXPECT_EQ(stored, 2);
  EXPECT_EQ(limited, 8);

  // Reports naming a user count against that user, wherever they come from.
  int userStored = 0;
  for (int i = 0; i < 105; ++i) {
    const std::string reply =
        Send(port, i % 2 ? "127.0.0.22" : "127.0.0.23", "/api/user/hint/used",
             "application/x-www-form-urlencoded", "hash=h&userID=greedy&levelID=" + std::to_string(i));
    userStored += servertest::StatusOf(reply) == 200;
  }
  EXPECT_EQ(userStored, 100);
  EXPECT_EQ(servertest::StatusOf(Send(port, "127.0.0.22", "/api/user/hint/used",
                                      "application/x-www-form-urlencoded",
                                      "hash=h&userID=modest&levelID=1")),
            200);
  EXPECT_EQ(Count("events"), 2 * 40 + 10);
  EXPECT_EQ(Count("hints_used"), 101);
}

TEST_P(QuotasTest, PastTheSizeCapReportsAreRefused507AndNothingStoredIsTouched) {
  std::string error;
  const auto measured = server::ServerStore::OpenForReading(where, error)->MeasureSize();
  ASSERT_TRUE(measured) << error;
  const long long cap = *measured + (2 << 20);
  options.limits.maxBytes = cap;
  Restart();
  const int port = reference->port();
  const std::string batch = Batch(1000, 200);  // about 230 KB
  // Flood until the database has refused ten batches in a row, each after the server has had
  // time to measure its size again.
  long long atFirstRefusal = -1;
  int refusedInARow = 0;
  for (int i = 0; i < 300 && refusedInARow < 10; ++i) {
    const int status =
        servertest::StatusOf(Send(port, "127.0.0.30", "/events", "application/json", batch));
    ASSERT_TRUE(status == 200 || status == 507) << status;
    refusedInARow = status == 507 ? refusedInARow + 1 : 0;
    if (status == 507) {
      if (atFirstRefusal < 0) atFirstRefusal = Count("events");
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
  }
  ASSERT_EQ(refusedInARow, 10) << "the cap was never reached";
  // Nothing was deleted to make room, and the database stayed under its cap.
  EXPECT_GE(Count("events"), atFirstRefusal);
  EXPECT_GT(atFirstRefusal, 0);
  const auto size = server::ServerStore::OpenForReading(where, error)->MeasureSize();
  ASSERT_TRUE(size);
  EXPECT_LE(*size, cap);
  EXPECT_GT(*size, cap - 4 * static_cast<long long>(batch.size()));
}

TEST_P(QuotasTest, EventsPastTheRetentionAgeAreDeletedInTheBackground) {
  const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  WriteOldEvents(30, now - 3 * 86400);  // three days old
  WriteOldEvents(5, now - 3600);        // an hour old
  ASSERT_EQ(PostJson("/events", R"({"events":[{"name":"fresh"}]})")->status, 200);
  options.limits.keepDays = 2;
  Restart();
  for (int i = 0; i < 100 && Count("events") != 6; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(Query("SELECT name, COUNT(*) FROM events GROUP BY name ORDER BY name"),
            (std::vector<std::vector<std::string>>{{"fresh", "1"}, {"old", "5"}}));
}

INSTANTIATE_TEST_SUITE_P(Stores, QuotasTest,
                         ::testing::Values(servertest::StoreKind::Sqlite,
                                           servertest::StoreKind::Postgres),
                         servertest::StoreName);

}  // namespace
