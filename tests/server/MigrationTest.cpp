// The schema's versions: a database the first version of the server wrote is brought up to date
// at start with its rows kept, and one of a newer version than the server knows is left alone.
#include <string>

#include "app/server/PostgresConnection.h"
#include "app/server/SqliteConnection.h"
#include "server/ServerFixture.h"

namespace {

class MigrationTest : public servertest::ServerTest {
 protected:
  void SetUp() override {
    servertest::ServerTest::SetUp();
    if (IsSkipped()) return;
    StopServer();  // each test prepares the database before a server opens it
  }
  std::unique_ptr<server::StoreConnection> Connect() {
    std::string error;
    std::unique_ptr<server::StoreConnection> connection;
    // What the fixture's server made goes, so the test's own database is all there is.
    if (GetParam() == servertest::StoreKind::Sqlite) {
      for (const char* part : {"", "-wal", "-shm"}) std::filesystem::remove(where + part);
      connection = server::SqliteConnection::Open(where, false, error);
    } else {
      connection = server::PostgresConnection::Open(where, error);
      if (connection) Exec(*connection, "DROP SCHEMA public CASCADE; CREATE SCHEMA public");
    }
    EXPECT_TRUE(connection) << error;
    return connection;
  }
  void Exec(server::StoreConnection& connection, const std::string& sql) {
    std::string error;
    ASSERT_EQ(connection.Exec(sql, error), server::DbStatus::Ok) << sql << ": " << error;
  }
};

TEST_P(MigrationTest, AFirstVersionDatabaseIsMigratedWithItsRowsKept) {
  {
    auto connection = Connect();
    ASSERT_TRUE(connection);
    // What the first version made (its users and one report table are enough to show it).
    const bool pg = GetParam() == servertest::StoreKind::Postgres;
    const std::string key = pg ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY";
    Exec(*connection, "CREATE TABLE users (id " + key + ", \"userID\" TEXT NOT NULL UNIQUE, "
                      "hash TEXT NOT NULL, created BIGINT NOT NULL)");
    Exec(*connection, "CREATE TABLE events (id " + key + ", received BIGINT NOT NULL, name TEXT "
                      "NOT NULL, params TEXT NOT NULL, time REAL)");
    // ...and a table per report, a column per field, as it wrote them.
    for (const server::ReportSpec& report : server::Reports()) {
      std::string table = "CREATE TABLE \"" + std::string(report.table) + "\" (id " + key +
                          ", received BIGINT NOT NULL";
      for (const server::FieldSpec& field : report.fields) {
        table += ", \"" + std::string(field.name) + "\" " + (field.integer ? "BIGINT" : "TEXT");
      }
      if (report.path == "user/hit") table += ", \"assignedUserID\" TEXT NOT NULL";
      Exec(*connection, table + ")");
    }
    Exec(*connection, "INSERT INTO users (\"userID\", hash, created) VALUES ('1', 'abc', 5)");
    Exec(*connection, "INSERT INTO events (received, name, params) VALUES (7, 'old', '{}')");
    Exec(*connection, pg ? "CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, "
                           "applied BIGINT NOT NULL); INSERT INTO schema_migrations VALUES (1, 0)"
                         : "PRAGMA user_version = 1");
  }
  ASSERT_NO_FATAL_FAILURE(Start());
  // The returning player of the old database is still known, and the new tables are there.
  const auto hit = PostForm("/api/user/hit", "lang=&hash=abc&userID=1&version=1&platform=p");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, R"({"success":true,"hash":"abc","userID":"1"})");
  EXPECT_EQ(Count("quota_windows"), 0);
  EXPECT_EQ(Count("events"), 1);
  EXPECT_EQ(Query(GetParam() == servertest::StoreKind::Sqlite
                      ? "PRAGMA user_version"
                      : "SELECT MAX(version) FROM schema_migrations"),
            (std::vector<std::vector<std::string>>{{std::to_string(server::kSchemaVersion)}}));
}

TEST_P(MigrationTest, ADatabaseOfANewerVersionIsLeftAlone) {
  {
    auto connection = Connect();
    ASSERT_TRUE(connection);
    Exec(*connection, GetParam() == servertest::StoreKind::Postgres
                          ? "CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, "
                            "applied BIGINT NOT NULL); INSERT INTO schema_migrations VALUES (99, 0)"
                          : "PRAGMA user_version = 99");
  }
  server::ReferenceServer newer(options);
  std::string error;
  EXPECT_FALSE(newer.Open(error));
  EXPECT_NE(error.find("schema version 99"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Stores, MigrationTest,
                         ::testing::Values(servertest::StoreKind::Sqlite,
                                           servertest::StoreKind::Postgres),
                         servertest::StoreName);

}  // namespace
