// The reference server running in this process on a free port of 127.0.0.1, with a data folder
// of the test's own, a cpp-httplib client to it and a look into its database.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/server/ReferenceServer.h"
#include "app/server/ServerStore.h"

namespace servertest {

// A data folder of the running test's own, empty at the start.
inline std::filesystem::path FreshDataDir() {
  // There is test info only while a test is running, so this must be called from inside a test or
  // its `SetUp`.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path dir = std::filesystem::path(TRAILMAZE_BINARY_DIR) / "server-tests" /
                                    (std::string(info->test_suite_name()) + "." + info->name());
  // Clears what an earlier run of the same test left; the suite and test name in the path keep
  // different tests apart.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Replaces the whole file. Binary mode keeps line ends as given, and the temporary stream is
// closed at the end of the statement, so the text can be read by others on return.
inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Every row of a query as text, NULL as "<null>".
inline std::vector<std::vector<std::string>> Query(const std::filesystem::path& dataDir,
                                                   const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* db = nullptr;
  // Opened read-only on a connection of its own, beside the running server: a missing database is
  // a test failure here and is not created by looking.
  if (sqlite3_open_v2(server::DatabaseFile(dataDir).string().c_str(), &db, SQLITE_OPEN_READONLY,
                      nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open the database of " << dataDir;
    // SQLite can hand back a handle even when opening fails, and it has to be closed as well.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
  } else {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        // The text is fetched before its length, so the byte count is that of the text form.
        // Numbers come back as text too, and a null pointer stands for SQL NULL.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        row.push_back(text ? std::string(text, static_cast<std::size_t>(
                                                   sqlite3_column_bytes(statement, c)))
                           : "<null>");
      }
      rows.push_back(row);
    }
  }
  // The statement must go before its connection, or the close would be refused; finalizing a null
  // statement does nothing.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// Gives -1 if the query failed, which `Query` has already reported as a test failure, so an error
// is not mistaken for an empty table.
inline long long Count(const std::filesystem::path& dataDir, const std::string& table) {
  const auto rows = Query(dataDir, "SELECT COUNT(*) FROM \"" + table + "\"");
  return rows.empty() ? -1 : std::stoll(rows[0][0]);
}

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = FreshDataDir();
    Start();
  }
  void TearDown() override { StopServer(); }

  void Start() {
    server::ServerOptions options;
    options.dataDir = dataDir;
    options.quiet = true;
    reference = std::make_unique<server::ReferenceServer>(options);
    std::string error;
    ASSERT_TRUE(reference->Open(error)) << error;
    // `Serve` blocks, so it gets its own thread. `Open` comes first, on the test's thread, so that
    // its error can be asserted and the port is settled before the client asks for it.
    serving = std::thread([this] { reference->Serve(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", reference->port());
    // Both limits are in seconds; a server that does not answer fails the test instead of hanging
    // it.
    client->set_connection_timeout(5);
    client->set_read_timeout(10);
  }
  void StopServer() {
    // The order matters: `Stop` ends `Serve`, the join waits for the thread to leave it, and only
    // then is the server destroyed. The checks let this run after a `Start` that failed halfway,
    // or twice.
    if (reference) reference->Stop();
    if (serving.joinable()) serving.join();
    client.reset();
    reference.reset();
  }

  httplib::Result PostForm(const std::string& path, const std::string& body) {
    return client->Post(path.c_str(), body, "application/x-www-form-urlencoded");
  }
  httplib::Result PostJson(const std::string& path, const std::string& body) {
    return client->Post(path.c_str(), body, "application/json");
  }

  // Rows of every table the server writes.
  long long StoredRows() {
    // These two are counted by name, so a database without them is reported as a failure; the loop
    // finds the other tables in the schema and skips these two to avoid counting them twice.
    long long rows = Count(dataDir, "users") + Count(dataDir, "events");
    for (const auto& row : Query(dataDir, "SELECT name FROM sqlite_master WHERE type='table'")) {
      if (row[0] != "users" && row[0] != "events") rows += Count(dataDir, row[0]);
    }
    return rows;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<server::ReferenceServer> reference;
  // Must be joined before the fixture is destroyed, since destroying a running `std::thread` ends
  // the process.
  std::thread serving;
  std::unique_ptr<httplib::Client> client;
};

}  // namespace servertest
