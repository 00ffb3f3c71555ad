// A connection to the server's PostgreSQL database through libpq.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/server/StoreConnection.h"

struct pg_conn;

namespace server {

class PostgresConnection : public StoreConnection {
 public:
  // `url` is a libpq connection address (postgresql://user@host:port/db?...). Null, with the
  // reason in `error`, when the database cannot be reached.
  static std::unique_ptr<PostgresConnection> Open(const std::string& url, std::string& error);
  ~PostgresConnection() override;
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  StoreDialect dialect() const override { return StoreDialect::Postgres; }
  bool healthy() const override { return healthy_; }
  DbStatus Reconnect(std::string& error) override;
  DbStatus Exec(const std::string& sql, std::string& error) override;
  DbStatus Query(const std::string& sql, std::vector<DbRow>& rows, std::string& error) override;
  DbStatus Prepare(int id, const std::string& sql, std::string& error) override;
  DbStatus Run(int id, const std::vector<DbValue>& params, std::vector<DbRow>* rows,
               std::string& error) override;
  std::optional<long long> SizeBytes() override;

 private:
  explicit PostgresConnection(std::string url) : url_(std::move(url)) {}
  bool Connect(std::string& error);
  DbStatus PrepareOnServer(int id, const std::string& sql, std::string& error);

  std::string url_;
  pg_conn* conn_ = nullptr;  // owned
  bool healthy_ = false;
  std::map<int, std::string> statements_;  // prepared again after a reconnection
};

}  // namespace server
