// One connection to the server's database, SQLite or PostgreSQL: plain SQL, prepared statements
// with text parameters, and rows of text. ServerStore holds a pool of them and keeps the one
// piece of logic both databases share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

enum class StoreDialect { Sqlite, Postgres };

// Lost: the connection broke (the database went away or restarts); a statement sent on it may
// or may not have been carried out. Failed: the database refused the statement.
enum class DbStatus { Ok, Lost, Failed };

using DbValue = std::optional<std::string>;  // NULL as nullopt
using DbRow = std::vector<DbValue>;

// A number column's value; NULL counts as 0.
inline std::int64_t DbInt(const DbValue& value) { return value ? std::stoll(*value) : 0; }

// A table or column name quoted for either database's SQL.
inline std::string QuotedName(std::string_view name) {
  std::string quoted;  // appended piece by piece: gcc 12 at -O3 warns falsely on "\"" + name
  quoted.reserve(name.size() + 2);
  quoted.push_back('"');
  quoted.append(name);
  quoted.push_back('"');
  return quoted;
}

class StoreConnection {
 public:
  virtual ~StoreConnection() = default;
  virtual StoreDialect dialect() const = 0;
  // False once the connection is lost; Reconnect makes a new one.
  virtual bool healthy() const = 0;
  virtual DbStatus Reconnect(std::string& error) = 0;

  // Statements without parameters, several separated by ';'. Rows are dropped.
  virtual DbStatus Exec(const std::string& sql, std::string& error) = 0;
  // One statement without parameters, its rows kept.
  virtual DbStatus Query(const std::string& sql, std::vector<DbRow>& rows, std::string& error) = 0;
  // Prepares `sql` (parameters $1, $2, ... in order of first use) under `id`; a reconnection
  // prepares it again.
  virtual DbStatus Prepare(int id, const std::string& sql, std::string& error) = 0;
  // Runs statement `id`; its rows go to `rows` when given.
  virtual DbStatus Run(int id, const std::vector<DbValue>& params, std::vector<DbRow>* rows,
                       std::string& error) = 0;
  // The bytes the database takes on disk.
  virtual std::optional<long long> SizeBytes() = 0;
};

}  // namespace server
