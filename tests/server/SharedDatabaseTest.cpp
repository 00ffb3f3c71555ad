// Several server processes on one PostgreSQL database: a player returning through another
// process keeps their identity, concurrent user hits on two servers never share a user, and a
// database that goes away is answered 503 with nothing acknowledged until it is back; a user's
// quota counts what every process took.
#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ServerFixture.h"

namespace {

using servertest::ServerTest;

class SharedDatabaseTest : public ServerTest {
 protected:
  // A second server on the same database, as another process would be.
  void StartSecond() {
    second = std::make_unique<server::ReferenceServer>(options);
    std::string error;
    ASSERT_TRUE(second->Open(error)) << error;
    secondServing = std::thread([this] { second->Serve(); });
  }
  void TearDown() override {
    if (second) second->Stop();
    if (secondServing.joinable()) secondServing.join();
    second.reset();
    ServerTest::TearDown();
  }
  // Runs SQL on the cluster's own database, as its operator.
  void Admin(const std::string& sql) {
    std::string error;
    auto admin = server::PostgresConnection::Open(servertest::ClusterAddress("postgres"), error);
    ASSERT_TRUE(admin) << error;
    ASSERT_EQ(admin->Exec(sql, error), server::DbStatus::Ok) << error;
  }
  std::string DatabaseName() const {
    const auto start = where.find(":///") + 4;
    return where.substr(start, where.find('?') - start);
  }

  std::unique_ptr<server::ReferenceServer> second;
  std::thread secondServing;
};

nlohmann::json Hit(httplib::Client& client, const std::string& hash, const std::string& user) {
  const auto reply = client.Post("/api/user/hit", "lang=English&hash=" + hash + "&userID=" +
                                                      user + "&version=1&platform=p",
                                 "application/x-www-form-urlencoded");
  return nlohmann::json::parse(reply && reply->status == 200 ? reply->body : "{}", nullptr,
                               false);
}

TEST_P(SharedDatabaseTest, TwoServersShareUsersAndNeverHandOutOneTwice) {
  StartSecond();
  httplib::Client other("127.0.0.1", second->port());
  const auto first = Hit(*client, "", "");
  const auto back = Hit(other, first.value("hash", ""), first.value("userID", ""));
  EXPECT_EQ(back.value("userID", "?"), first.value("userID", ""));
  EXPECT_EQ(back.value("hash", "?"), first.value("hash", ""));

  constexpr int kClients = 8;
  constexpr int kEach = 25;
  std::vector<std::vector<std::string>> users(kClients);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client own("127.0.0.1", c % 2 ? second->port() : reference->port());
      for (int i = 0; i < kEach; ++i) {
        users[static_cast<std::size_t>(c)].push_back(Hit(own, "", "").value("userID", ""));
      }
    });
  }
  for (auto& thread : clients) thread.join();
  std::set<std::string> distinct;
  for (const auto& list : users) distinct.insert(list.begin(), list.end());
  EXPECT_EQ(distinct.count(""), 0u);
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kClients * kEach));
  EXPECT_EQ(Count("users"), kClients * kEach + 1);
}

TEST_P(SharedDatabaseTest, AnUnreachableDatabaseIsAnswered503AndNothingIsAcknowledged) {
  const std::string report = "hash=h&userID=u&levelID=1&second=";
  ASSERT_EQ(PostForm("/api/user/level/second", report + "1")->status, 200);
  // The database refuses new connections and drops the server's: as a database that is down.
  Admin("ALTER DATABASE " + DatabaseName() + " ALLOW_CONNECTIONS false");
  Admin("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
        DatabaseName() + "'");
  for (int i = 0; i < 5; ++i) {
    const auto reply = PostForm("/api/user/level/second", report + "2");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 503);
    EXPECT_EQ(reply->get_header_value("Retry-After"), "1");
  }
  const auto hit = PostForm("/api/user/hit", "lang=&hash=&userID=&version=1&platform=p");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->status, 503);
  Admin("ALTER DATABASE " + DatabaseName() + " ALLOW_CONNECTIONS true");
  // Back: the next report is stored again, on a new connection.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto again = PostForm("/api/user/level/second", report + "3");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 200);
  EXPECT_EQ(Query("SELECT second FROM level_seconds ORDER BY id"),
            (std::vector<std::vector<std::string>>{{"1"}, {"3"}}));
  EXPECT_EQ(Count("users"), 0);
}

class SharedQuotaTest : public SharedDatabaseTest {
 protected:
  void Configure(server::ServerOptions& settings) override {
    // The count is per minute of the clock: a test that began in a minute's last seconds would
    // see its counts start again.
    const long long second = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count() %
                             60;
    if (second > 50) std::this_thread::sleep_for(std::chrono::seconds(61 - second));
    settings.limits.itemsPerMinute = 20;
  }
};

TEST_P(SharedQuotaTest, AUsersLimitCountsWhatEveryProcessTook) {
  StartSecond();
  httplib::Client other("127.0.0.1", second->port());
  int stored = 0;
  for (int i = 0; i < 30; ++i) {
    httplib::Client& via = i % 2 ? other : *client;
    const auto reply = via.Post("/api/user/hint/used",
                                "hash=h&userID=busy&levelID=" + std::to_string(i),
                                "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    stored += reply->status == 200;
  }
  EXPECT_EQ(stored, 20);
  EXPECT_EQ(Count("hints_used"), 20);
}

INSTANTIATE_TEST_SUITE_P(Stores, SharedQuotaTest, ::testing::Values(servertest::StoreKind::Postgres),
                         servertest::StoreName);

INSTANTIATE_TEST_SUITE_P(Stores, SharedDatabaseTest,
                         ::testing::Values(servertest::StoreKind::Postgres),
                         servertest::StoreName);

}  // namespace
