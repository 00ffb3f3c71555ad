// Many clients at once: every acknowledged report is stored exactly once, and concurrent user
// hits never hand out one user twice.
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ServerFixture.h"

namespace {

using servertest::ServerTest;

TEST_P(ServerTest, ConcurrentClientsLoseNoReportAndShareNoUser) {
  constexpr int kClients = 16;
  constexpr int kEach = 40;
  std::vector<std::vector<std::string>> users(kClients);
  std::atomic<int> acknowledged{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client own("127.0.0.1", reference->port());
      own.set_read_timeout(30);
      for (int i = 0; i < kEach; ++i) {
        const std::string id = std::to_string(c * 1000 + i);
        const auto second = own.Post("/api/user/level/second",
                                     "hash=h&userID=" + std::to_string(c) + "&levelID=" + id +
                                         "&second=" + std::to_string(i),
                                     "application/x-www-form-urlencoded");
        if (second && second->status == 200) ++acknowledged;
        const auto hit = own.Post("/api/user/hit", "lang=&hash=&userID=&version=1&platform=p",
                                  "application/x-www-form-urlencoded");
        if (hit && hit->status == 200) {
          users[static_cast<std::size_t>(c)].push_back(
              nlohmann::json::parse(hit->body, nullptr, false).value("userID", ""));
        }
        const auto event = own.Post("/events", R"({"events":[{"name":"e)" + id + R"("}]})",
                                    "application/json");
        if (event && event->status == 200) ++acknowledged;
      }
    });
  }
  for (auto& client : clients) client.join();
  EXPECT_EQ(acknowledged.load(), 2 * kClients * kEach);

  // Each acknowledged row once, no more and no less.
  const auto rows = Query("SELECT COUNT(DISTINCT \"levelID\"), COUNT(*) FROM level_seconds");
  EXPECT_EQ(rows[0], (std::vector<std::string>{std::to_string(kClients * kEach),
                                                std::to_string(kClients * kEach)}));
  EXPECT_EQ(Query("SELECT COUNT(DISTINCT name) FROM events")[0][0],
            std::to_string(kClients * kEach));
  std::set<std::string> distinct;
  std::size_t handedOut = 0;
  for (const auto& list : users) {
    handedOut += list.size();
    distinct.insert(list.begin(), list.end());
  }
  EXPECT_EQ(handedOut, static_cast<std::size_t>(kClients * kEach));
  EXPECT_EQ(distinct.size(), handedOut);
  EXPECT_EQ(distinct.count(""), 0u);
  EXPECT_EQ(Count("users"), kClients * kEach);
}

}  // namespace
