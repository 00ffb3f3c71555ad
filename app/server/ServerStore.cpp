// The reference server's database: schema, prepared inserts, users and events.
#include "app/server/ServerStore.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <random>

#include <sqlite3.h>

namespace server {

namespace {

// Bumped when the tables change; a file of another version is left alone.
constexpr int kSchemaVersion = 1;

// Whole seconds since the system clock's epoch, the unit of the `received` and `created` columns.
std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Inner quotes are not doubled, so this suits only names from the report table.
std::string Quoted(std::string_view name) {
  std::string quoted;  // appended piece by piece: gcc 12 at -O3 warns falsely on "\"" + name
  quoted.reserve(name.size() + 2);
  quoted.push_back('"');
  quoted.append(name);
  quoted.push_back('"');
  return quoted;
}

// Four random words of eight hex digits each give 32 characters. The digits come out lowest first:
// 0x1234ABCD adds "dcba4321". The lock guards the one random device that all callers share.
std::string FreshHash() {
  static std::mutex mutex;
  static std::random_device device;
  std::lock_guard lock(mutex);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hash;
  for (int i = 0; i < 4; ++i) {
    std::uint32_t word = device();
    for (int k = 0; k < 8; ++k, word >>= 4) hash.push_back(kHex[word & 15]);
  }
  return hash;
}

// Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text at once, so the string need
// not outlive this call.
void Bind(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                    SQLITE_TRANSIENT);
}

}  // namespace

std::filesystem::path DatabaseFile(const std::filesystem::path& dataDir) {
  return dataDir / "server.sqlite";
}

std::unique_ptr<ServerStore> ServerStore::Open(const std::filesystem::path& file,
                                               std::string& error) {
  // Made before the open, so that each early return below closes the handle through the
  // destructor. The constructor is private, which rules out std::make_unique.
  std::unique_ptr<ServerStore> store(new ServerStore());
  // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, so the public Store
  // methods must hold mutex_ while they use it.
  const int opened = sqlite3_open_v2(file.string().c_str(), &store->db_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                         SQLITE_OPEN_NOMUTEX, nullptr);
  if (opened != SQLITE_OK) {
    // The handle is null when SQLite could not even allocate it; then only the result code can
    // supply a message.
    error = "cannot open " + file.string() + ": " +
            (store->db_ ? sqlite3_errmsg(store->db_) : sqlite3_errstr(opened));
    return nullptr;
  }
  sqlite3_busy_timeout(store->db_, 5000);
  if (!store->Prepare(error)) {
    error = file.string() + ": " + error;
    return nullptr;
  }
  return store;
}

// Statements go before the connection, because sqlite3_close refuses while any is still open.
// Finalizing null does nothing, so a store whose Prepare stopped halfway is handled too.
ServerStore::~ServerStore() {
  for (sqlite3_stmt* statement : inserts_) sqlite3_finalize(statement);
  sqlite3_finalize(findUser_);
  sqlite3_finalize(addUser_);
  sqlite3_finalize(addEvent_);
  sqlite3_close(db_);
}

// Runs one or several statements and stops at the first failure. It opens no transaction, so
// callers add BEGIN and COMMIT where steps belong together.
bool ServerStore::Exec(const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // SQLite allocates the message, so it is copied into `error` before it is freed.
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
  }
  return true;
}

// The order matters: the version is checked before any table is created, and the tables must exist
// before statements that name them can be prepared.
bool ServerStore::Prepare(std::string& error) {
  // WAL lets `stats` read while the server writes; NORMAL syncing keeps every committed row
  // through a crash of the server (not of the machine's power) at a fraction of FULL's cost.
  if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) return false;

  sqlite3_stmt* version = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &version, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  // A step that gives no row counts as -1, which the check below refuses.
  const int found = sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int(version, 0) : -1;
  sqlite3_finalize(version);
  // 0 is what SQLite reports for a file that never had a version set, such as one just created.
  if (found != 0 && found != kSchemaVersion) {
    error = "database of schema version " + std::to_string(found) + ", this server writes " +
            std::to_string(kSchemaVersion);
    return false;
  }

  // Table and column names come from the report table in our code, never from a request.
  std::string schema = "BEGIN;";
  schema +=
      "CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY, userID TEXT NOT NULL UNIQUE, "
      "hash TEXT NOT NULL, created INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, received INTEGER NOT NULL, "
      "name TEXT NOT NULL, params TEXT NOT NULL, time REAL);";
  // IF NOT EXISTS leaves the tables of an existing file as they are, so a changed field list does
  // not reach them without a new schema version.
  for (const ReportSpec& report : Reports()) {
    schema += "CREATE TABLE IF NOT EXISTS " + Quoted(report.table) +
              " (id INTEGER PRIMARY KEY, received INTEGER NOT NULL";
    for (const FieldSpec& field : report.fields) {
      // Field columns allow NULL, because InsertRow stores a missing field that way.
      schema += ", " + Quoted(field.name) + (field.integer ? " INTEGER" : " TEXT");
    }
    // Holds the userID the server answered with, next to the one the client sent. NOT NULL means a
    // user hit can be stored only through StoreUserHit, which supplies it.
    if (report.path == "user/hit") schema += ", assignedUserID TEXT NOT NULL";
    schema += ");";
  }
  // The version is set inside the same transaction as the tables, so a file never carries one
  // without the other.
  schema += "PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
  if (!Exec(schema.c_str(), error)) {
    Exec("ROLLBACK;", error);
    return false;
  }

  // The persistent flag tells SQLite that the statement will be kept and reused many times.
  const auto prepare = [&](const std::string& sql, sqlite3_stmt** statement) {
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, statement,
                           nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return false;
    }
    return true;
  };
  // Parameter 1 is `received`, the fields follow from 2, and assignedUserID comes last: with three
  // fields it is number 5. InsertRow binds by these positions.
  for (const ReportSpec& report : Reports()) {
    std::string columns = "received";
    std::string marks = "?";
    for (const FieldSpec& field : report.fields) {
      columns += ", " + Quoted(field.name);
      marks += ", ?";
    }
    if (report.path == "user/hit") {
      columns += ", assignedUserID";
      marks += ", ?";
    }
    sqlite3_stmt* insert = nullptr;
    if (!prepare("INSERT INTO " + Quoted(report.table) + " (" + columns + ") VALUES (" + marks +
                     ")",
                 &insert)) {
      return false;
    }
    // Pushed once per report, in order, so a report's index in Reports() is also its statement's
    // index.
    inserts_.push_back(insert);
  }
  // A new userID is the highest id plus one, so the first user gets "1". The TEXT column stores it
  // as text, and RETURNING hands it back without a second query.
  return prepare("SELECT 1 FROM users WHERE userID = ? AND hash = ?", &findUser_) &&
         prepare("INSERT INTO users (userID, hash, created) VALUES "
                 "((SELECT COALESCE(MAX(id), 0) + 1 FROM users), ?, ?) RETURNING userID",
                 &addUser_) &&
         prepare("INSERT INTO events (received, name, params, time) VALUES (?, ?, ?, ?)",
                 &addEvent_);
}

// Steps to the end, dropping any rows. The reset makes the statement ready for its next use, and
// clearing the bindings keeps one request's values out of the next.
bool ServerStore::Run(sqlite3_stmt* statement, std::string& error) {
  int step = sqlite3_step(statement);
  while (step == SQLITE_ROW) step = sqlite3_step(statement);
  if (step != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return step == SQLITE_DONE;
}

bool ServerStore::InsertRow(const ParsedRequest& report, const std::string* assignedUser,
                            std::string& error) {
  // `report.report` must point into the array behind Reports(), since its distance from the start
  // selects the statement.
  const auto index = static_cast<std::size_t>(report.report - Reports().data());
  if (report.kind != RequestKind::Report || index >= inserts_.size()) {
    error = "not a report";
    return false;
  }
  sqlite3_stmt* insert = inserts_[index];
  sqlite3_bind_int64(insert, 1, NowSeconds());
  for (std::size_t i = 0; i < report.report->fields.size(); ++i) {
    // The first field has i = 0 and goes to parameter 2, as 1 is taken by the time.
    const int column = static_cast<int>(i) + 2;
    // A value list shorter than the field list counts as missing values, not as an error.
    const auto& value = i < report.values.size() ? report.values[i] : std::nullopt;
    if (!value) {
      sqlite3_bind_null(insert, column);
    } else if (report.report->fields[i].integer) {
      std::int64_t number = 0;  // the parser let only whole numbers through
      std::from_chars(value->data(), value->data() + value->size(), number);
      sqlite3_bind_int64(insert, column, number);
    } else {
      Bind(insert, column, *value);
    }
  }
  if (assignedUser) {
    Bind(insert, static_cast<int>(report.report->fields.size()) + 2, *assignedUser);
  }
  // Outside a transaction, as from StoreReport, SQLite commits the row by itself; from
  // StoreUserHit it joins the transaction already open.
  return Run(insert, error);
}

bool ServerStore::StoreReport(const ParsedRequest& report, std::string& error) {
  std::lock_guard lock(mutex_);
  return InsertRow(report, nullptr, error);
}

bool ServerStore::StoreUserHit(const ParsedRequest& hit, UserHitReply& reply,
                               std::string& error) {
  std::lock_guard lock(mutex_);
  // Gives an empty string for an absent field as well as an empty one, so both lead to a new user.
  const auto field = [&](std::string_view name) {
    for (std::size_t i = 0; i < hit.report->fields.size(); ++i) {
      if (hit.report->fields[i].name == name && hit.values[i]) return *hit.values[i];
    }
    return std::string();
  };
  const std::string sentHash = field("hash");
  const std::string sentUser = field("userID");
  // IMMEDIATE takes the write lock before the lookup. A plain BEGIN would start as a reader, and
  // its later change to a writer could fail as busy.
  if (!Exec("BEGIN IMMEDIATE;", error)) return false;

  bool known = false;
  if (!sentHash.empty() && !sentUser.empty()) {
    Bind(findUser_, 1, sentUser);
    Bind(findUser_, 2, sentHash);
    known = sqlite3_step(findUser_) == SQLITE_ROW;
    // The lookup stops at its first row, so the reset is needed to end that read before the
    // statement is used again.
    sqlite3_reset(findUser_);
    sqlite3_clear_bindings(findUser_);
  }
  bool ok = true;
  if (known) {
    reply = {sentHash, sentUser};
  } else {
    reply.hash = FreshHash();
    Bind(addUser_, 1, reply.hash);
    sqlite3_bind_int64(addUser_, 2, NowSeconds());
    if (sqlite3_step(addUser_) == SQLITE_ROW) {
      // Copied before Run steps the statement again, which would invalidate the column's text.
      reply.userID = reinterpret_cast<const char*>(sqlite3_column_text(addUser_, 0));
    }
    // Run takes the insert on to its end, then resets it.
    ok = Run(addUser_, error) && !reply.userID.empty();
    if (ok && reply.userID.empty()) error = "no user id";
  }
  // Stored in the same transaction as the new user, so neither is kept without the other. `reply`
  // is filled before the commit and counts only when the method returns true.
  ok = ok && InsertRow(hit, &reply.userID, error);
  // Takes the rollback's own message, so the reason for the first failure survives in `error`.
  std::string ignored;
  if (!ok || !Exec("COMMIT;", error)) {
    Exec("ROLLBACK;", ignored);
    return false;
  }
  return true;
}

bool ServerStore::StoreEvents(const std::vector<Event>& events, std::string& error) {
  std::lock_guard lock(mutex_);
  if (!Exec("BEGIN IMMEDIATE;", error)) return false;
  // Read once, so all events of a batch share one `received` time.
  const std::int64_t now = NowSeconds();
  for (const Event& event : events) {
    sqlite3_bind_int64(addEvent_, 1, now);
    Bind(addEvent_, 2, event.name);
    Bind(addEvent_, 3, event.params);
    if (event.time) {
      sqlite3_bind_double(addEvent_, 4, *event.time);
    } else {
      // An event without a time keeps NULL in the column, distinct from a time of 0.
      sqlite3_bind_null(addEvent_, 4);
    }
    if (!Run(addEvent_, error)) {
      std::string ignored;
      Exec("ROLLBACK;", ignored);
      return false;
    }
  }
  // A failed commit can leave the transaction open, and the next BEGIN on this connection would
  // then fail; the rollback ends it. An empty batch commits nothing and succeeds.
  if (!Exec("COMMIT;", error)) {
    std::string ignored;
    Exec("ROLLBACK;", ignored);
    return false;
  }
  return true;
}

}  // namespace server
