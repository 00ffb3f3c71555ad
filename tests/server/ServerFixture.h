// The reference server running in this process on a free port of 127.0.0.1, with a data folder
// of the test's own, a cpp-httplib client to it and a look into its database. Store tests run
// once on SQLite and once on PostgreSQL, in a database of their own on the throwaway cluster
// that ctest starts for this folder's tests (pg-cluster.sh).
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/server/PostgresConnection.h"
#include "app/server/ReferenceServer.h"
#include "app/server/ServerStore.h"

namespace servertest {

// The built server program, for the tests that start it as a process.
inline const std::string kServer =
    std::string(TRAILMAZE_BINARY_DIR) + "/app/server/trailmaze-server";

enum class StoreKind { Sqlite, Postgres };

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

// A name of the running test fit for a folder or a database.
inline std::string TestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// A data folder of the running test's own, empty at the start.
inline std::filesystem::path FreshDataDir() {
  const std::filesystem::path dir =
      std::filesystem::path(TRAILMAZE_BINARY_DIR) / "server-tests" / TestName();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The folder of the throwaway cluster; its `url` file exists while the cluster runs.
inline std::filesystem::path ClusterDir() {
  return std::filesystem::path(TRAILMAZE_BINARY_DIR) / "postgres-cluster";
}

inline std::string ClusterAddress(const std::string& database) {
  return "postgresql:///" + database + "?host=" + ClusterDir().string() + "&user=postgres";
}

inline bool ClusterRunning() {
  std::error_code ec;
  return std::filesystem::exists(ClusterDir() / "url", ec);
}

// A new, empty database on the cluster for the running test; its address.
inline std::string FreshPostgresDatabase() {
  std::string name = "t_" + TestName();
  if (name.size() > 60) name = name.substr(0, 40) + "_" + std::to_string(std::hash<std::string>{}(name) % 1000000007);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string error;
  auto admin = server::PostgresConnection::Open(ClusterAddress("postgres"), error);
  if (!admin) {
    ADD_FAILURE() << error;
    return {};
  }
  if (admin->Exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)", error) !=
          server::DbStatus::Ok ||
      admin->Exec("CREATE DATABASE " + name + " TEMPLATE template0", error) !=
          server::DbStatus::Ok) {
    ADD_FAILURE() << error;
    return {};
  }
  return ClusterAddress(name);
}

// Replaces the whole file. Binary mode keeps line ends as given, and the temporary stream is
// closed at the end of the statement, so the text can be read by others on return.
inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Every row of a query as text, NULL as "<null>". `where`: a SQLite file or a postgresql://
// address.
inline std::vector<std::vector<std::string>> Query(const std::string& where,
                                                   const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  std::string error;
  const auto store = server::ServerStore::OpenForReading(where, error);
  std::vector<std::vector<server::DbRow>> results;
  if (!store || !store->ReadAll({sql}, results, error)) {
    ADD_FAILURE() << sql << ": " << error;
    return rows;
  }
  for (const auto& row : results[0]) {
    std::vector<std::string> texts;
    for (const auto& value : row) texts.push_back(value.value_or("<null>"));
    rows.push_back(texts);
  }
  return rows;
}

inline long long Count(const std::string& where, const std::string& table) {
  const auto rows = Query(where, "SELECT COUNT(*) FROM \"" + table + "\"");
  return rows.empty() ? -1 : std::stoll(rows[0][0]);
}

class ServerTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    dataDir = FreshDataDir();
    if (GetParam() == StoreKind::Postgres) {
      if (!ClusterRunning()) GTEST_SKIP() << "no PostgreSQL cluster: run the tests through ctest";
      where = FreshPostgresDatabase();
      ASSERT_FALSE(where.empty());
      options.database = where;
    } else {
      where = server::DatabaseFile(dataDir).string();
    }
    options.dataDir = dataDir;
    options.quiet = true;
    Configure(options);
    Start();
  }
  // A test's own settings of the server, before it starts.
  virtual void Configure(server::ServerOptions&) {}
  void TearDown() override { StopServer(); }

  void Start() {
    reference = std::make_unique<server::ReferenceServer>(options);
    std::string error;
    ASSERT_TRUE(reference->Open(error)) << error;
    serving = std::thread([this] { reference->Serve(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", reference->port());
    client->set_connection_timeout(5);
    client->set_read_timeout(10);
  }
  void StopServer() {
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

  std::vector<std::vector<std::string>> Query(const std::string& sql) const {
    return servertest::Query(where, sql);
  }
  long long Count(const std::string& table) const { return servertest::Count(where, table); }

  // Rows of every table the server writes (the quota counts are no stored reports).
  long long StoredRows() {
    const std::string tables =
        GetParam() == StoreKind::Sqlite
            ? "SELECT name FROM sqlite_master WHERE type='table'"
            : "SELECT tablename FROM pg_tables WHERE schemaname = 'public'";
    long long rows = 0;
    for (const auto& row : Query(tables)) {
      if (row[0] != "quota_windows" && row[0] != "schema_migrations") rows += Count(row[0]);
    }
    return rows;
  }

  server::ServerOptions options;
  std::filesystem::path dataDir;
  std::string where;  // the database: a SQLite file or a postgresql:// address
  std::unique_ptr<server::ReferenceServer> reference;
  // Must be joined before the fixture is destroyed, since destroying a running `std::thread` ends
  // the process.
  std::thread serving;
  std::unique_ptr<httplib::Client> client;
};

}  // namespace servertest
