// A connection to the server's SQLite file.
#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "app/server/StoreConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteConnection : public StoreConnection {
 public:
  // Null, with the reason in `error`, when the file cannot be opened. A read-only connection
  // never creates the file.
  static std::unique_ptr<SqliteConnection> Open(const std::filesystem::path& file, bool readOnly,
                                                std::string& error);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  StoreDialect dialect() const override { return StoreDialect::Sqlite; }
  bool healthy() const override { return true; }
  DbStatus Reconnect(std::string&) override { return DbStatus::Ok; }
  DbStatus Exec(const std::string& sql, std::string& error) override;
  DbStatus Query(const std::string& sql, std::vector<DbRow>& rows, std::string& error) override;
  DbStatus Prepare(int id, const std::string& sql, std::string& error) override;
  DbStatus Run(int id, const std::vector<DbValue>& params, std::vector<DbRow>* rows,
               std::string& error) override;
  std::optional<long long> SizeBytes() override;

 private:
  SqliteConnection() = default;
  DbStatus Step(sqlite3_stmt* statement, std::vector<DbRow>* rows, std::string& error);

  sqlite3* db_ = nullptr;                      // owned
  std::map<int, sqlite3_stmt*> prepared_;      // owned
};

}  // namespace server
