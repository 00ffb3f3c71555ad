// A connection to the server's PostgreSQL database: libpq in text mode, one result at a time.
#include "app/server/PostgresConnection.h"

#include <libpq-fe.h>

namespace server {

namespace {

struct Result {
  PGresult* result = nullptr;
  ~Result() { PQclear(result); }
};

std::string Trimmed(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text.empty() ? "unknown database error" : text;
}

std::string Name(int id) {
  std::string name = std::to_string(id);  // "s" + ...: gcc 12 at -O3 warns falsely on that
  name.insert(name.begin(), 's');
  return name;
}

}  // namespace

std::unique_ptr<PostgresConnection> PostgresConnection::Open(const std::string& url,
                                                             std::string& error) {
  std::unique_ptr<PostgresConnection> connection(new PostgresConnection(url));
  if (!connection->Connect(error)) return nullptr;
  return connection;
}

PostgresConnection::~PostgresConnection() { PQfinish(conn_); }

bool PostgresConnection::Connect(std::string& error) {
  PQfinish(conn_);
  // A database host that drops packets would hold a connection attempt for minutes: three
  // seconds unless the address says otherwise (its own values come after and win).
  const char* keys[] = {"connect_timeout", "dbname", nullptr};
  const char* values[] = {"3", url_.c_str(), nullptr};
  conn_ = PQconnectdbParams(keys, values, 1);
  healthy_ = conn_ && PQstatus(conn_) == CONNECTION_OK;
  if (!healthy_) {
    error = "cannot reach the database: " + Trimmed(conn_ ? PQerrorMessage(conn_) : nullptr);
    return false;
  }
  // The server's notices (a table that already exists) are no news to the operator.
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
  return true;
}

DbStatus PostgresConnection::Reconnect(std::string& error) {
  if (!Connect(error)) return DbStatus::Lost;
  for (const auto& [id, sql] : statements_) {
    const DbStatus status = PrepareOnServer(id, sql, error);
    if (status != DbStatus::Ok) return status;
  }
  return DbStatus::Ok;
}

namespace {

// What a finished command tells: rows kept when asked for.
DbStatus Judge(pg_conn* conn, PGresult* result, std::vector<DbRow>* rows, std::string& error,
               bool& healthy) {
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
    if (rows && status == PGRES_TUPLES_OK) {
      const int columns = PQnfields(result);
      for (int r = 0; r < PQntuples(result); ++r) {
        DbRow row;
        for (int c = 0; c < columns; ++c) {
          if (PQgetisnull(result, r, c)) {
            row.emplace_back(std::nullopt);
          } else {
            row.emplace_back(std::string(PQgetvalue(result, r, c),
                                         static_cast<std::size_t>(PQgetlength(result, r, c))));
          }
        }
        rows->push_back(std::move(row));
      }
    }
    return DbStatus::Ok;
  }
  error = Trimmed(result ? PQresultErrorMessage(result) : PQerrorMessage(conn));
  // A broken connection, or the server shutting down or starting up (SQLSTATE class 57P or 08):
  // the statement's fate is unknown and the connection is no use any more.
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const std::string code = state ? state : "";
  if (PQstatus(conn) != CONNECTION_OK || code.rfind("08", 0) == 0 || code.rfind("57P", 0) == 0) {
    healthy = false;
    return DbStatus::Lost;
  }
  return DbStatus::Failed;
}

}  // namespace

DbStatus PostgresConnection::Exec(const std::string& sql, std::string& error) {
  if (!healthy_) {
    error = "the database connection is lost";
    return DbStatus::Lost;
  }
  Result result{PQexec(conn_, sql.c_str())};
  return Judge(conn_, result.result, nullptr, error, healthy_);
}

DbStatus PostgresConnection::Query(const std::string& sql, std::vector<DbRow>& rows,
                                   std::string& error) {
  if (!healthy_) {
    error = "the database connection is lost";
    return DbStatus::Lost;
  }
  Result result{PQexec(conn_, sql.c_str())};
  return Judge(conn_, result.result, &rows, error, healthy_);
}

DbStatus PostgresConnection::PrepareOnServer(int id, const std::string& sql, std::string& error) {
  Result result{PQprepare(conn_, Name(id).c_str(), sql.c_str(), 0, nullptr)};
  return Judge(conn_, result.result, nullptr, error, healthy_);
}

DbStatus PostgresConnection::Prepare(int id, const std::string& sql, std::string& error) {
  statements_[id] = sql;
  if (!healthy_) {
    error = "the database connection is lost";
    return DbStatus::Lost;
  }
  return PrepareOnServer(id, sql, error);
}

DbStatus PostgresConnection::Run(int id, const std::vector<DbValue>& params,
                                 std::vector<DbRow>* rows, std::string& error) {
  if (!healthy_) {
    error = "the database connection is lost";
    return DbStatus::Lost;
  }
  std::vector<const char*> values;
  std::vector<int> lengths;
  values.reserve(params.size());
  for (const DbValue& param : params) {
    values.push_back(param ? param->c_str() : nullptr);
    lengths.push_back(param ? static_cast<int>(param->size()) : 0);
  }
  Result result{PQexecPrepared(conn_, Name(id).c_str(), static_cast<int>(params.size()),
                               values.data(), lengths.data(), nullptr, 0)};
  return Judge(conn_, result.result, rows, error, healthy_);
}

std::optional<long long> PostgresConnection::SizeBytes() {
  std::vector<DbRow> rows;
  std::string error;
  if (Query("SELECT pg_database_size(current_database())", rows, error) != DbStatus::Ok ||
      rows.empty() || !rows[0][0]) {
    return std::nullopt;
  }
  return std::stoll(*rows[0][0]);
}

}  // namespace server
