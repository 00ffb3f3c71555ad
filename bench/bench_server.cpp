// The reference server under load, on 127.0.0.1 only: 20,000 level-seconds reports from 50
// clients at once, each client on its own kept-alive connection. Afterwards every acknowledged
// report must be in the database exactly once; a lost or doubled one fails the run.
// Prints reports per second (items_per_second) and the acknowledged and stored counts.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "app/server/ReferenceServer.h"
#include "app/server/ServerStore.h"

namespace {

constexpr int kClients = 50;
// Must stay a multiple of kClients for an even split: 20000 / 50 gives each client 400 reports.
constexpr int kReports = 20000;

// Returns the number of distinct reports and sets rows to the number of all rows. Both start at
// -1, so a database that cannot be opened or queried gives a count that matches no acknowledged
// total and fails the run.
long long StoredOnce(const std::filesystem::path& dataDir, long long& rows) {
  sqlite3* db = nullptr;
  long long distinct = -1;
  rows = -1;
  if (sqlite3_open_v2(server::DatabaseFile(dataDir).string().c_str(), &db, SQLITE_OPEN_READONLY,
                      nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    // Each report carries its own (userID, levelID) pair, so doubles show as rows > distinct.
    if (sqlite3_prepare_v2(db,
                           "SELECT COUNT(*), COUNT(DISTINCT userID || '/' || levelID) "
                           "FROM level_seconds",
                           -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      rows = sqlite3_column_int64(statement, 0);
      distinct = sqlite3_column_int64(statement, 1);
    }
    // The statement has to be finalized before the close, which refuses a connection that still
    // has statements. Both calls accept null, so the failure paths need no branch.
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return distinct;
}

void BM_ReportsFromFiftyClients(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() /
                       ("trailmaze-bench-server-" + std::to_string(getpid()));
  long long acknowledgedTotal = 0;
  long long storedTotal = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dataDir);
    server::ServerOptions options;
    options.dataDir = dataDir;
    options.quiet = true;
    options.maxPerAddress = 0;  // all 50 clients come from 127.0.0.1
    // Held by pointer so that the server can be destroyed before its database file is read.
    auto reference = std::make_unique<server::ReferenceServer>(options);
    std::string error;
    if (!reference->Open(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    std::thread serving([&] { reference->Serve(); });
    const int port = reference->port();
    // The timed part runs from here to the last client's join, leaving out opening the server and
    // checking the rows.
    state.ResumeTiming();

    std::atomic<long long> acknowledged{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&, c] {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);  // as the game's libcurl client does
        client.set_read_timeout(30);
        // Clients take interleaved indices: client 3 sends 3, 53, 103 and so on up to 19953. No
        // index is used twice, so levelID alone already makes each report unique.
        for (int i = c; i < kReports; i += kClients) {
          const std::string body = "hash=bench&userID=" + std::to_string(c) +
                                   "&levelID=" + std::to_string(i) + "&second=" +
                                   std::to_string(i % 300);
          const auto reply =
              client.Post("/api/user/level/second", body, "application/x-www-form-urlencoded");
          if (reply && reply->status == 200) ++acknowledged;
        }
      });
    }
    for (auto& client : clients) client.join();

    state.PauseTiming();
    // The serving thread uses the server object, so it is joined before the reset.
    reference->Stop();
    serving.join();
    reference.reset();
    long long rows = 0;
    const long long distinct = StoredOnce(dataDir, rows);
    acknowledgedTotal += acknowledged.load();
    storedTotal += rows;
    // A refused report fails the run too, since all 20000 must be acknowledged. With 20000
    // acknowledged, 19999 rows mean a lost report, and 20001 rows with 20000 distinct mean a
    // doubled one.
    if (acknowledged.load() != kReports || rows != acknowledged.load() || distinct != rows) {
      const std::string why = "acknowledged " + std::to_string(acknowledged.load()) + " of " +
                              std::to_string(kReports) + ", stored " + std::to_string(rows) +
                              " rows of " + std::to_string(distinct) + " distinct reports";
      state.SkipWithError(why.c_str());
    }
    std::filesystem::remove_all(dataDir);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(acknowledgedTotal);
  state.counters["acknowledged"] = static_cast<double>(acknowledgedTotal);
  state.counters["stored"] = static_cast<double>(storedTotal);
}
// Real time is used because the main thread mostly waits in join, so its CPU time would say little
// about the load.
BENCHMARK(BM_ReportsFromFiftyClients)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
