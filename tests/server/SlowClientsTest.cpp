// A crowd that holds connections without finishing requests cannot starve honest players:
// 1,000 connections trickle their headers a line every 2 s and 1,000 more stay open idle,
// reconnecting whenever the server closes them, while an honest client sends a report every
// 0.5 s on a new connection of its own. Each honest report is answered, and within 1 s.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "server/RawClient.h"
#include "server/ServerFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Attacker {
  std::string from;
  bool trickles = false;
  int fd = -1;
  Clock::time_point next;
};

class SlowClientsTest : public servertest::ServerTest {};

TEST_P(SlowClientsTest, HonestReportsAreAnsweredWithinASecondWhileTwoThousandConnectionsHang) {
  constexpr int kEach = 1000;
  // Both ends of 2,000 connections live in this process.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_max < 5000) GTEST_SKIP() << "this process may open only " << files.rlim_max << " files";
  constexpr int kAddresses = 50;  // 20 connections an address, under the cap of 32
  std::vector<Attacker> attackers;
  for (int i = 0; i < 2 * kEach; ++i) {
    Attacker attacker;
    attacker.trickles = i < kEach;
    attacker.from = std::string(attacker.trickles ? "127.0.1." : "127.0.2.") +
                    std::to_string(1 + i % kAddresses);
    attackers.push_back(attacker);
  }
  std::atomic<bool> done{false};
  std::atomic<int> held{0};
  std::atomic<int> refused{0};
  const int port = reference->port();
  std::thread crowd([&] {
    const std::string head = "POST /api/user/hit HTTP/1.1\r\nHost: t\r\n";
    int line = 0;
    while (!done) {
      const auto now = Clock::now();
      int open = 0;
      for (std::size_t i = 0; i < attackers.size(); ++i) {
        Attacker& a = attackers[i];
        if (a.fd >= 0) {
          char buffer[512];
          const ssize_t got = recv(a.fd, buffer, sizeof buffer, MSG_DONTWAIT);
          if (got > 0 && servertest::StatusOf(std::string(buffer, static_cast<std::size_t>(got))) == 429) {
            ++refused;
          }
          if (got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN)) {
            close(a.fd);  // closed by the server (a deadline passed): come back at once
            a.fd = -1;
          }
        }
        if (a.fd < 0) {
          a.fd = servertest::ConnectFrom(a.from, port, true);
          // The trickling ones spread their lines over the 2 s.
          a.next = now + std::chrono::milliseconds(static_cast<int>(i % 40) * 50);
          if (a.fd >= 0 && a.trickles) send(a.fd, head.data(), head.size(), MSG_NOSIGNAL);
        }
        if (a.fd >= 0) ++open;
        if (a.fd >= 0 && a.trickles && now >= a.next) {
          const std::string header = "X-Pad-" + std::to_string(++line) + ": x\r\n";
          send(a.fd, header.data(), header.size(), MSG_NOSIGNAL);
          a.next = now + std::chrono::seconds(2);
        }
      }
      held = open;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (Attacker& a : attackers) {
      if (a.fd >= 0) close(a.fd);
    }
  });

  // Let the crowd take its places first.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const int heldAtStart = held;
  std::vector<double> latencies;
  std::vector<int> statuses;
  for (int i = 0; i < 24; ++i) {
    const auto start = Clock::now();
    httplib::Client honest("127.0.0.1", port);
    honest.set_connection_timeout(10);
    honest.set_read_timeout(15);
    const auto reply = honest.Post("/api/user/level/second",
                                   "hash=h&userID=honest&levelID=" + std::to_string(i) +
                                       "&second=10",
                                   "application/x-www-form-urlencoded");
    const auto took = std::chrono::duration<double>(Clock::now() - start).count();
    latencies.push_back(took);
    statuses.push_back(reply ? reply->status : -1);
    std::this_thread::sleep_until(start + std::chrono::milliseconds(500));
  }
  done = true;
  crowd.join();

  EXPECT_GE(heldAtStart, 2 * kEach - 100) << "the crowd did not get its connections";
  EXPECT_EQ(refused.load(), 0);
  for (std::size_t i = 0; i < statuses.size(); ++i) {
    EXPECT_EQ(statuses[i], 200) << "report " << i;
    EXPECT_LT(latencies[i], 1.0) << "report " << i;
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("honest reports: median %.1f ms, slowest %.1f ms, %d connections held\n",
              latencies[latencies.size() / 2] * 1000, latencies.back() * 1000, heldAtStart);
  EXPECT_EQ(Count("level_seconds"), 24);
}

INSTANTIATE_TEST_SUITE_P(Stores, SlowClientsTest,
                         ::testing::Values(servertest::StoreKind::Sqlite), servertest::StoreName);

}  // namespace
