// A connection to the server's SQLite file: WAL, a busy wait, statements stepped to the end.
#include "app/server/SqliteConnection.h"

#include <sqlite3.h>

namespace server {

namespace {

// Another writer holds the file past the busy wait: the database is there but not available,
// which the server tells the client as it tells an unreachable PostgreSQL.
DbStatus StatusOf(int code) {
  // Extended result codes carry the primary code in their low byte, so the mask treats
  // SQLITE_BUSY_SNAPSHOT (517 = 2 * 256 + 5) like plain SQLITE_BUSY (5).
  const int primary = code & 0xFF;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return DbStatus::Lost;
  return DbStatus::Failed;
}

}  // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::Open(const std::filesystem::path& file,
                                                         bool readOnly, std::string& error) {
  // The object exists before the handle does, so each early return below destroys it and the
  // destructor closes whatever was opened.
  std::unique_ptr<SqliteConnection> connection(new SqliteConnection());
  // NOMUTEX turns off SQLite's own locking of the connection, so only one thread at a time may use
  // it.
  const int flags = (readOnly ? SQLITE_OPEN_READONLY
                              : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                    SQLITE_OPEN_NOMUTEX;
  const int opened = sqlite3_open_v2(file.string().c_str(), &connection->db_, flags, nullptr);
  if (opened != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and that handle has the fuller
    // message. Without one, only the code's general text is left.
    error = "cannot open " + file.string() + ": " +
            (connection->db_ ? sqlite3_errmsg(connection->db_) : sqlite3_errstr(opened));
    return nullptr;
  }
  sqlite3_busy_timeout(connection->db_, 5000);
  if (!readOnly) {
    // WAL lets `stats` read while the server writes; NORMAL syncing keeps every committed row
    // through a crash of the server (not of the machine's power) at a fraction of FULL's cost.
    // The WAL file is cut back after each checkpoint, so the size on disk is the data's.
    if (connection->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                         "PRAGMA journal_size_limit=1048576;",
                         error) != DbStatus::Ok) {
      error = file.string() + ": " + error;
      return nullptr;
    }
  }
  return connection;
}

// Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
// ones.
SqliteConnection::~SqliteConnection() {
  for (auto& [id, statement] : prepared_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

// Execution stops at the first statement that fails; earlier ones in `sql` keep their effect
// unless a transaction around them is rolled back.
DbStatus SqliteConnection::Exec(const std::string& sql, std::string& error) {
  char* message = nullptr;
  const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
  if (code != SQLITE_OK) {
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return StatusOf(code);
  }
  return DbStatus::Ok;
}

// Shared by Query and Run. Without `rows` the statement is still stepped to its end, since its
// work is complete only at SQLITE_DONE.
DbStatus SqliteConnection::Step(sqlite3_stmt* statement, std::vector<DbRow>* rows,
                                std::string& error) {
  int step = sqlite3_step(statement);
  while (step == SQLITE_ROW) {
    if (rows) {
      DbRow row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        // The text is fetched before its byte count, so the count is that of the converted text.
        // Passing the length keeps embedded zero bytes; a null pointer stands for NULL.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        if (text) {
          row.emplace_back(std::string(
              text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
        } else {
          row.emplace_back(std::nullopt);
        }
      }
      rows->push_back(std::move(row));
    }
    step = sqlite3_step(statement);
  }
  // The message is taken before further calls on the connection can replace it.
  if (step != SQLITE_DONE) error = sqlite3_errmsg(db_);
  // The reset readies the statement for its next Run and ends its hold on the database. It leaves
  // bound values in place, so they are cleared separately.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return step == SQLITE_DONE ? DbStatus::Ok : StatusOf(step);
}

DbStatus SqliteConnection::Query(const std::string& sql, std::vector<DbRow>& rows,
                                 std::string& error) {
  sqlite3_stmt* statement = nullptr;
  const int code = sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
  if (code != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return StatusOf(code);
  }
  const DbStatus status = Step(statement, &rows, error);
  sqlite3_finalize(statement);
  return status;
}

DbStatus SqliteConnection::Prepare(int id, const std::string& sql, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  const int code = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement,
                                      nullptr);
  if (code != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return StatusOf(code);
  }
  // The old statement is dropped only once the new one has compiled, so a failed Prepare leaves
  // the earlier one usable under `id`.
  if (auto old = prepared_.find(id); old != prepared_.end()) sqlite3_finalize(old->second);
  prepared_[id] = statement;
  return DbStatus::Ok;
}

DbStatus SqliteConnection::Run(int id, const std::vector<DbValue>& params,
                               std::vector<DbRow>* rows, std::string& error) {
  const auto found = prepared_.find(id);
  if (found == prepared_.end()) {
    error = "statement " + std::to_string(id) + " is not prepared";
    return DbStatus::Failed;
  }
  sqlite3_stmt* statement = found->second;
  for (std::size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers `$` parameters by first appearance, not by their digits: in "VALUES ($2,
    // $1)", params[0] would go to $2.
    const int index = static_cast<int>(i) + 1;
    if (params[i]) {
      sqlite3_bind_text(statement, index, params[i]->data(), static_cast<int>(params[i]->size()),
                        SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(statement, index);
    }
  }
  return Step(statement, rows, error);
}

// Pages times page size, for example 256 * 4096 = 1048576 bytes. Free pages inside the file count
// too, so deleting rows alone does not lower the figure; the WAL file is not included.
std::optional<long long> SqliteConnection::SizeBytes() {
  std::vector<DbRow> pages;
  std::vector<DbRow> size;
  std::string error;
  if (Query("PRAGMA page_count", pages, error) != DbStatus::Ok ||
      Query("PRAGMA page_size", size, error) != DbStatus::Ok || pages.empty() || size.empty() ||
      !pages[0][0] || !size[0][0]) {
    return std::nullopt;
  }
  return std::stoll(*pages[0][0]) * std::stoll(*size[0][0]);
}

}  // namespace server
