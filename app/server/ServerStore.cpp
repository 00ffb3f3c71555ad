// The reference server's database: schema migrations, the connection pool, prepared writes,
// quotas, the size cap and retention, over either SQLite or PostgreSQL.
// Sections: schema | opening | the pool | writes | reading and upkeep
#include "app/server/ServerStore.h"

#include <sys/stat.h>

#include <cstdint>
#include <random>

#include <nlohmann/json.hpp>

#include "app/server/PostgresConnection.h"
#include "app/server/SqliteConnection.h"

namespace server {

namespace {

// Prepared statements: one insert per report, by its index in Reports(), and these.
enum Statement : int {
  // Report inserts use the ids from 0 up, so starting at 100 keeps the two apart as long as
  // Reports() has no more than 100 entries.
  kFindUser = 100,
  kAddUser,
  kAddEvents,
  kCountQuota,
  kDropOldEvents,
  kDropOldWindows,
  kBegin,
  kCommit,
};

// The limit is named itemsPerMinute, which holds only while a window is 60 seconds.
constexpr int kQuotaWindowSeconds = 60;
// Rows deleted by one retention statement, so a large clean-up never holds the tables long.
constexpr int kRetentionBatch = 5000;

// Wall-clock time, because these values are stored in rows and compared by other processes and
// after restarts.
std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Steady time for short intervals within this process, such as the pause between measurements. It
// has no fixed starting point, so it must not be stored in the database.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Four 32-bit words of 8 hex digits each: 32 characters, 128 bits. The lowest four bits come
// first, so the word 0x1234abcd becomes "dcba4321". The lock is there because requests on several
// threads share the one device.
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

// ---- schema

// Each migration takes the schema from the version before it to its own; they run in order, in
// one transaction, at the start of a server whose database is older.
struct Migration {
  // Migrate skips a migration whose version is not above the one found in the database.
  int version;
  std::string sql;
};

// Migration 1 is built from Reports() as it stands now. A field added there reaches new databases
// only: those already at version 1 skip this step, so their tables need a further migration to get
// the column.
std::vector<Migration> Migrations(StoreDialect dialect) {
  const bool pg = dialect == StoreDialect::Postgres;
  const std::string key = pg ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY";
  const std::string integer = pg ? "BIGINT" : "INTEGER";
  const std::string real = pg ? "DOUBLE PRECISION" : "REAL";
  // Table and column names come from the report table in our code, never from a request.
  std::string first =
      "CREATE TABLE IF NOT EXISTS users (id " + key + ", \"userID\" TEXT NOT NULL UNIQUE, "
      "hash TEXT NOT NULL, created " + integer + " NOT NULL);"
      "CREATE TABLE IF NOT EXISTS events (id " + key + ", received " + integer + " NOT NULL, "
      "name TEXT NOT NULL, params TEXT NOT NULL, time " + real + ");";
  for (const ReportSpec& report : Reports()) {
    first += "CREATE TABLE IF NOT EXISTS " + QuotedName(report.table) + " (id " + key +
             ", received " + integer + " NOT NULL";
    // Field columns may be null, since InsertReport binds null for a value the request did not
    // give.
    for (const FieldSpec& field : report.fields) {
      first += ", " + QuotedName(field.name) + " " +
               (field.integer ? integer : std::string("TEXT"));
    }
    // The id the server answered with, beside the one the client sent. PrepareAll and InsertReport
    // both put this column last; the three places must agree.
    if (report.path == "user/hit") first += ", \"assignedUserID\" TEXT NOT NULL";
    first += ");";
  }
  // Quotas are counted in the database, so every process sharing it counts the same.
  const std::string second =
      "CREATE TABLE quota_windows (key TEXT NOT NULL, window_start " + integer +
      " NOT NULL, used " + integer + " NOT NULL, PRIMARY KEY (key, window_start));"
      "CREATE INDEX events_received ON events (received);";
  // Applied in the order listed. A new entry needs kSchemaVersion raised with it: Migrate would
  // run the entry either way, but the next start would find a version above kSchemaVersion and
  // refuse the database.
  return {{1, first}, {2, second}};
}

// The schema version of a database: 0 when it has none yet; nullopt when it cannot be read.
std::optional<int> SchemaVersion(StoreConnection& connection, bool create, std::string& error) {
  std::vector<DbRow> rows;
  if (connection.dialect() == StoreDialect::Sqlite) {
    if (connection.Query("PRAGMA user_version", rows, error) != DbStatus::Ok || rows.empty() ||
        !rows[0][0]) {
      return std::nullopt;
    }
    return std::stoi(*rows[0][0]);
  }
  if (create && connection.Exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER "
                                "PRIMARY KEY, applied BIGINT NOT NULL)",
                                error) != DbStatus::Ok) {
    return std::nullopt;
  }
  // to_regclass gives null for an unknown table where a plain SELECT from it would be an error, so
  // a foreign database is told apart by an ordinary answer, "t" or not.
  if (!create) {
    if (connection.Query("SELECT to_regclass('schema_migrations') IS NOT NULL", rows, error) !=
            DbStatus::Ok ||
        rows.empty() || rows[0][0] != std::optional<std::string>("t")) {
      error = "no schema of this server";
      return std::nullopt;
    }
    rows.clear();
  }
  // A table just created has no rows and MAX is null; COALESCE turns that into version 0.
  if (connection.Query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", rows, error) !=
          DbStatus::Ok ||
      rows.empty() || !rows[0][0]) {
    return std::nullopt;
  }
  return std::stoi(*rows[0][0]);
}

}  // namespace

std::filesystem::path DatabaseFile(const std::filesystem::path& dataDir) {
  return dataDir / "server.sqlite";
}

// rfind from position 0 tests the prefix only. Whatever has neither prefix is taken as the path of
// a SQLite file.
bool ServerStore::IsPostgresAddress(const std::string& where) {
  return where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
}

// Reading the version, the changes and the new version mark share one transaction, so a failure
// half way leaves the database at the version it had.
bool ServerStore::Migrate(StoreConnection& connection, std::string& error) {
  const bool pg = connection.dialect() == StoreDialect::Postgres;
  // Server processes starting together wait for each other here: the first migrates, the others
  // find the schema current.
  if (connection.Exec(pg ? "BEGIN; SELECT pg_advisory_xact_lock(7710019)" : "BEGIN IMMEDIATE",
                      error) != DbStatus::Ok) {
    return false;
  }
  std::string ignored;
  // The rollback reports into `ignored`, so `error` keeps the reason for the failure.
  const auto fail = [&] {
    connection.Exec("ROLLBACK", ignored);
    return false;
  };
  const std::optional<int> found = SchemaVersion(connection, true, error);
  if (!found) return fail();
  // A newer server has changed this schema in ways this one does not know, so it is left
  // untouched.
  if (*found > kSchemaVersion) {
    error = "database of schema version " + std::to_string(*found) + ", this server writes " +
            std::to_string(kSchemaVersion);
    return fail();
  }
  for (const Migration& migration : Migrations(connection.dialect())) {
    // A database at version 1 runs migration 2 alone; a new one, at 0, runs both.
    if (migration.version <= *found) continue;
    std::string mark = pg ? "INSERT INTO schema_migrations (version, applied) VALUES (" +
                                std::to_string(migration.version) + ", " +
                                std::to_string(NowSeconds()) + ")"
                          : "PRAGMA user_version=" + std::to_string(migration.version);
    if (connection.Exec(migration.sql, error) != DbStatus::Ok ||
        connection.Exec(mark, error) != DbStatus::Ok) {
      error = "schema migration " + std::to_string(migration.version) + ": " + error;
      return fail();
    }
  }
  return connection.Exec("COMMIT", error) == DbStatus::Ok || fail();
}

// Prepared statements belong to a connection, so this runs on each new one the pool makes for
// writing. The tables must exist by then, which is why Open migrates first.
bool ServerStore::PrepareAll(StoreConnection& connection, std::string& error) {
  const bool pg = connection.dialect() == StoreDialect::Postgres;
  const auto prepare = [&](int id, const std::string& sql) {
    return connection.Prepare(id, sql, error) == DbStatus::Ok;
  };
  // The statement id is the report's position in Reports(); InsertReport works out the same
  // number.
  int index = 0;
  for (const ReportSpec& report : Reports()) {
    std::string columns = "received";
    std::string marks = "$1";
    // $1 is the time of receipt and the fields follow in their order: two fields a and b give
    // "received, a, b" and "$1, $2, $3".
    int n = 1;
    for (const FieldSpec& field : report.fields) {
      columns += ", " + QuotedName(field.name);
      marks += ", $" + std::to_string(++n);
    }
    if (report.path == "user/hit") {
      columns += ", \"assignedUserID\"";
      marks += ", $" + std::to_string(++n);
    }
    if (!prepare(index++, "INSERT INTO " + QuotedName(report.table) + " (" + columns +
                              ") VALUES (" + marks + ")")) {
      return false;
    }
  }
  // A new user's id is the next of a sequence in PostgreSQL, so processes sharing the database
  // never hand out one id twice; SQLite's single writer takes the next free number.
  const std::string addUser =
      pg ? "INSERT INTO users (id, \"userID\", hash, created) SELECT n, n::text, $1, $2 FROM "
           "(SELECT nextval(pg_get_serial_sequence('users', 'id')) AS n) AS next "
           "RETURNING \"userID\""
         : "INSERT INTO users (\"userID\", hash, created) VALUES "
           "((SELECT COALESCE(MAX(id), 0) + 1 FROM users), $1, $2) RETURNING \"userID\"";
  // A batch is one statement: its events travel as one JSON array of [name, params, time].
  const std::string addEvents =
      pg ? "INSERT INTO events (received, name, params, time) SELECT $1, e->>0, e->>1, "
           "(e->>2)::double precision FROM json_array_elements($2::json) AS e"
         : "INSERT INTO events (received, name, params, time) SELECT $1, "
           "json_extract(value, '$[0]'), json_extract(value, '$[1]'), "
           "json_extract(value, '$[2]') FROM json_each($2)";
  // The quota statement adds and returns the new total in one step: 5 items in a new window return
  // 5, 5 more return 10. Two requests at once therefore cannot both work from the same old count.
  // The LIMIT on old events sits in a subquery because PostgreSQL's DELETE takes none. BEGIN
  // IMMEDIATE claims SQLite's write lock at the start of a transaction instead of at its first
  // write.
  return prepare(kFindUser, "SELECT 1 FROM users WHERE \"userID\" = $1 AND hash = $2") &&
         prepare(kAddUser, addUser) && prepare(kAddEvents, addEvents) &&
         prepare(kCountQuota,
                 "INSERT INTO quota_windows (key, window_start, used) VALUES ($1, $2, $3) "
                 "ON CONFLICT (key, window_start) DO UPDATE SET used = quota_windows.used + "
                 "excluded.used RETURNING used") &&
         prepare(kDropOldEvents, "DELETE FROM events WHERE id IN (SELECT id FROM events WHERE "
                                 "received < $1 LIMIT " + std::to_string(kRetentionBatch) + ")") &&
         prepare(kDropOldWindows, "DELETE FROM quota_windows WHERE window_start < $1") &&
         prepare(kBegin, pg ? "BEGIN" : "BEGIN IMMEDIATE") && prepare(kCommit, "COMMIT");
}

// ---- opening

std::unique_ptr<ServerStore> ServerStore::Open(const std::string& where,
                                               const StoreLimits& limits,
                                               std::size_t connections, std::string& error) {
  std::unique_ptr<ServerStore> store(new ServerStore());
  store->limits_ = limits;
  // The factory and the maintenance thread keep this raw pointer. It stays valid because the store
  // owns both, and handing on the unique_ptr does not move the object.
  ServerStore* self = store.get();
  if (IsPostgresAddress(where)) {
    store->dialect_ = StoreDialect::Postgres;
    // At least one, or Acquire could never make a connection and each request would wait out its
    // time.
    store->poolSize_ = connections == 0 ? 1 : connections;
    store->factory_ = [where, self](std::string& why) -> std::unique_ptr<StoreConnection> {
      auto connection = PostgresConnection::Open(where, why);
      // A connection that cannot prepare its statements is dropped here, so those in this pool
      // have the full set.
      if (!connection || !self->PrepareAll(*connection, why)) return nullptr;
      return connection;
    };
  } else {
    // One connection: SQLite takes one writer at a time whatever the pool.
    store->poolSize_ = 1;
    const std::filesystem::path file = where;
    store->factory_ = [file, self](std::string& why) -> std::unique_ptr<StoreConnection> {
      // The file holds every player's hash: readable by its owner only, whatever the umask.
      const mode_t previous = umask(077);
      auto connection = SqliteConnection::Open(file, false, why);
      // The umask belongs to the whole process, so the old one is put back at once, whether the
      // open succeeded or not.
      umask(previous);
      if (!connection) return nullptr;
      // The umask only shapes files created during the open; chmod also narrows those that were
      // there before. A companion file that does not exist makes chmod fail, and that is ignored.
      for (const char* companion : {"", "-wal", "-shm"}) {
        chmod((file.string() + companion).c_str(), S_IRUSR | S_IWUSR);
      }
      if (!self->PrepareAll(*connection, why)) {
        why = file.string() + ": " + why;
        return nullptr;
      }
      return connection;
    };
  }

  // The schema is brought up to date on a connection of its own before anything is prepared.
  std::unique_ptr<StoreConnection> first;
  // The factory cannot be used for this, as its PrepareAll would name tables that a new database
  // does not have yet.
  if (store->dialect_ == StoreDialect::Postgres) {
    first = PostgresConnection::Open(where, error);
  } else {
    const mode_t previous = umask(077);
    first = SqliteConnection::Open(where, false, error);
    umask(previous);
  }
  if (!first) return nullptr;
  if (!store->Migrate(*first, error)) {
    if (store->dialect_ == StoreDialect::Sqlite) error = where + ": " + error;
    return nullptr;
  }
  // Closed before the pool makes its own, so SQLite is back to the one connection it is meant to
  // have.
  first.reset();
  // Makes the first pooled connection now, so a statement that cannot be prepared fails the start
  // and not the first request.
  auto ready = store->Acquire(error);
  if (!ready) return nullptr;
  // The estimate begins at the real size; Write adds to it and MeasureSize replaces it.
  if (const auto size = ready->SizeBytes()) store->sizeEstimate_ = *size;
  store->Release(std::move(ready));
  // Started last, because Maintain uses the limits, the dialect and the pool, and these must be
  // set before a second thread reads them.
  store->maintainer_ = std::thread([self] { self->Maintain(); });
  return store;
}

// A store for ReadAll alone: it migrates nothing, starts no maintenance thread and prepares no
// statements, so the calls that run statements by id do not work on it.
std::unique_ptr<ServerStore> ServerStore::OpenForReading(const std::string& where,
                                                         std::string& error) {
  std::unique_ptr<ServerStore> store(new ServerStore());
  std::unique_ptr<StoreConnection> connection;
  if (IsPostgresAddress(where)) {
    store->dialect_ = StoreDialect::Postgres;
    connection = PostgresConnection::Open(where, error);
  } else {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(where, ec)) {
      error = "no database at " + where;
      return nullptr;
    }
    connection = SqliteConnection::Open(where, true, error);
  }
  if (!connection) return nullptr;
  // Kept apart from `error`: whatever stopped the version from being read, the caller gets the one
  // message below.
  std::string why;
  const std::optional<int> version = SchemaVersion(*connection, false, why);
  // Version 0 is a database without our schema. An older version from 1 up is accepted and read as
  // it is.
  if (!version || *version < 1 || *version > kSchemaVersion) {
    error = where + " is not a database of this server";
    return nullptr;
  }
  // Placed in the pool by hand, so it is counted by hand too: made_ covers idle and handed-out
  // connections, and Release takes one off when this one is lost.
  store->made_ = 1;
  store->idle_.push_back(std::move(connection));
  // A reading connection that is lost is made again as it was.
  store->factory_ = [where](std::string& why) -> std::unique_ptr<StoreConnection> {
    if (IsPostgresAddress(where)) return PostgresConnection::Open(where, why);
    return SqliteConnection::Open(where, true, why);
  };
  return store;
}

// The flag is set under the mutex Maintain waits with, so the wake-up cannot slip in between its
// test and its sleep. The thread uses the pool and must end before the members go. A store opened
// for reading, or one whose Open failed, has no thread to join.
ServerStore::~ServerStore() {
  {
    std::lock_guard lock(maintainMutex_);
    stopping_ = true;
  }
  maintainWake_.notify_all();
  if (maintainer_.joinable()) maintainer_.join();
}

// ---- the pool

std::unique_ptr<StoreConnection> ServerStore::Acquire(std::string& error) {
  // Hands out an idle connection or makes one while there is room. Each connection obtained must
  // go back through Release, even a broken one, or its place in the pool is lost.
  std::unique_lock lock(poolMutex_);
  // Every connection busy: wait for one, but not past the time a client would wait for a reply.
  const bool free = poolFree_.wait_for(lock, std::chrono::seconds(5), [&] {
    return !idle_.empty() || made_ < poolSize_;
  });
  if (!free) {
    error = "every database connection is busy";
    return nullptr;
  }
  if (!idle_.empty()) {
    // The one returned last is used first.
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
  }
  // The place is taken before the lock is let go, so other threads cannot push the pool past
  // poolSize_. Connecting happens outside the lock, where a slow database does not hold up those
  // returning connections.
  ++made_;
  lock.unlock();
  std::unique_ptr<StoreConnection> connection;
  if (NowMs() >= downUntilMs_.load()) connection = factory_(error);
  if (!connection) {
    if (error.empty()) error = "the database was unreachable a moment ago";
    downUntilMs_ = NowMs() + 200;
    lock.lock();
    // The place was taken for nothing: it is given back, and one waiting thread is woken to try
    // for itself.
    --made_;
    poolFree_.notify_one();
  }
  return connection;
}

// Whether a connection came back or a place became free, one waiter can go on, so the notification
// is sent in both cases.
void ServerStore::Release(std::unique_ptr<StoreConnection> connection) {
  std::lock_guard lock(poolMutex_);
  if (connection && connection->healthy()) {
    idle_.push_back(std::move(connection));
  } else {
    // A lost connection is dropped; the next request makes a new one.
    --made_;
  }
  poolFree_.notify_one();
}

// ---- writes

StoreResult ServerStore::Write(std::size_t bytes, bool single, const Body& body) {
  // Takes a connection, lets `body` do the work and turns its status into an outcome. `single`
  // promises that body sends just one statement, which then goes without BEGIN and COMMIT. A body
  // refuses a request by returning Ok with the outcome set to Limited.
  StoreResult result;
  // What a request adds on disk is taken as twice its size (rows, indexes, pages); near the cap
  // the size is measured again rather than estimated, at most every 100 ms.
  const long long adds = 2 * static_cast<long long>(bytes) + 256;
  // A cap of 0 or less means none. A request of 1000 bytes counts as 2 * 1000 + 256 = 2256: with a
  // cap of 1000000 and an estimate of 998000 that makes 1000256, so the size is measured before
  // anything is refused.
  if (limits_.maxBytes > 0 && sizeEstimate_.load() + adds > limits_.maxBytes) {
    // MeasureSize takes a connection of its own, so it has to come before the Acquire below: with
    // SQLite's only connection already in hand it would wait for itself until the time ran out.
    if (NowMs() - lastMeasureMs_.load() >= 100) MeasureSize();
    if (sizeEstimate_.load() + adds > limits_.maxBytes) {
      result.outcome = StoreOutcome::Full;
      result.error = "the database is full";
      return result;
    }
  }
  // Only a connection lost before the commit leads to another round; the other paths return.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Nothing from a lost attempt may show in the next one's result.
    result = {};
    std::string error;
    auto connection = Acquire(error);
    if (!connection) {
      result.outcome = StoreOutcome::Unavailable;
      result.error = error;
      return result;
    }
    std::string ignored;
    if (single) {
      // One statement is its own transaction: committed when it returns. If its connection
      // broke, whether it was carried out is unknown, so it is never sent again.
      const DbStatus status = body(*connection, result, error);
      Release(std::move(connection));
      if (status != DbStatus::Ok) {
        result.outcome =
            status == DbStatus::Lost ? StoreOutcome::Unavailable : StoreOutcome::Failed;
        result.error = error;
        return result;
      }
      // Set without looking at what body left there. Callers pass `single` only when quotas are
      // off, and then CountQuota cannot have refused.
      result.outcome = StoreOutcome::Stored;
      sizeEstimate_ += adds;
      return result;
    }
    DbStatus status = connection->Run(kBegin, {}, nullptr, error);
    if (status == DbStatus::Ok) status = body(*connection, result, error);
    if (status == DbStatus::Lost) {
      // Nothing was committed: the transaction went with the connection (or was never begun).
      connection->Exec("ROLLBACK", ignored);
      Release(std::move(connection));
      result.outcome = StoreOutcome::Unavailable;
      result.error = error;
      // Release has dropped the connection if it is no longer healthy, so the next round gets
      // another.
      continue;
    }
    if (status != DbStatus::Ok) {
      // The rollback takes the quota count back too, so a request that failed here uses up
      // nothing. It also clears the transaction before the connection returns to the pool.
      connection->Exec("ROLLBACK", ignored);
      Release(std::move(connection));
      result.outcome = StoreOutcome::Failed;
      result.error = error;
      return result;
    }
    status = connection->Run(kCommit, {}, nullptr, error);
    if (status != DbStatus::Ok) {
      // The commit may or may not have happened: never acknowledged, never sent again.
      connection->Exec("ROLLBACK", ignored);
      Release(std::move(connection));
      result.outcome = status == DbStatus::Lost ? StoreOutcome::Unavailable : StoreOutcome::Failed;
      result.error = error;
      return result;
    }
    Release(std::move(connection));
    // Failed here means that body set no outcome, so the committed work counts as stored. A
    // Limited result stays as it is: its transaction was committed as well, so refused items still
    // count in their window, but they add nothing to the size.
    if (result.outcome == StoreOutcome::Failed) result.outcome = StoreOutcome::Stored;
    if (result.outcome == StoreOutcome::Stored) sizeEstimate_ += adds;
    return result;
  }
  // Reached after three lost connections, with the Unavailable result of the last.
  return result;
}

// Adds the items to the key's window and judges the new total. Going over the limit is no database
// error: the status is Ok and the outcome Limited, so callers must look at both before they
// insert.
DbStatus ServerStore::CountQuota(StoreConnection& connection, const std::string& quotaKey,
                                 std::size_t items, StoreResult& result, std::string& error) {
  if (limits_.itemsPerMinute <= 0) return DbStatus::Ok;
  const std::int64_t now = NowSeconds();
  // Windows start at multiples of 60 seconds: at 1000 the window is 1000 - 40 = 960, and a refused
  // client is told to wait 960 + 60 - 1000 = 20 seconds.
  const std::int64_t window = now - now % kQuotaWindowSeconds;
  std::vector<DbRow> rows;
  const DbStatus status =
      connection.Run(kCountQuota, {quotaKey, std::to_string(window), std::to_string(items)},
                     &rows, error);
  if (status != DbStatus::Ok) return status;
  // The total already includes this request's items.
  const long long used = !rows.empty() && rows[0][0] ? std::stoll(*rows[0][0]) : 0;
  // A batch larger than the whole limit is allowed alone in a fresh window, so an honest
  // client's biggest batch is never refused for ever.
  if (used > limits_.itemsPerMinute && used != static_cast<long long>(items)) {
    // With a limit of 100, a total of 90 and 20 more make 110 and are refused. A batch of 150 in a
    // fresh window makes 150, equal to its own size, and passes; the next single item makes 151
    // and is refused.
    result.outcome = StoreOutcome::Limited;
    result.error = "too many reports; try again later";
    result.retryAfter = static_cast<int>(window + kQuotaWindowSeconds - now);
  }
  return DbStatus::Ok;
}

// Binds the values in the order PrepareAll numbered them: time, fields, then the assigned user.
// Only the "user/hit" statement has a place for that last one, so a user hit has to come through
// StoreUserHit, which passes it.
DbStatus ServerStore::InsertReport(StoreConnection& connection, const ParsedRequest& report,
                                   const std::string* assignedUser, std::string& error) {
  // The position comes from pointer arithmetic, so report.report must point into the array of
  // Reports() itself; a copy of the entry would give a meaningless id.
  const auto index = static_cast<int>(report.report - Reports().data());
  std::vector<DbValue> params;
  params.reserve(report.report->fields.size() + 2);
  params.emplace_back(std::to_string(NowSeconds()));
  for (std::size_t i = 0; i < report.report->fields.size(); ++i) {
    // Fields beyond the values given are stored as null.
    params.push_back(i < report.values.size() ? report.values[i] : std::nullopt);
  }
  if (assignedUser) params.emplace_back(*assignedUser);
  return connection.Run(index, params, nullptr, error);
}

StoreResult ServerStore::StoreReport(const ParsedRequest& report, const std::string& quotaKey,
                                     std::size_t bytes) {
  if (report.kind != RequestKind::Report || !report.report) return {StoreOutcome::Failed, "not a report", 0};
  const bool single = limits_.itemsPerMinute <= 0;  // no quota to count: the insert alone
  return Write(bytes, single,
               [&](StoreConnection& connection, StoreResult& result, std::string& error) {
                 DbStatus status = CountQuota(connection, quotaKey, 1, result, error);
                 // Over the limit, the Ok status still lets Write commit the count, but the report
                 // is not inserted.
                 if (status != DbStatus::Ok || result.outcome == StoreOutcome::Limited) {
                   return status;
                 }
                 return InsertReport(connection, report, nullptr, error);
               });
}

// A client that sends a known userID with its matching hash gets the same pair back; any other
// gets a new user. `reply` is filled in before the commit, so it holds good only when the outcome
// is Stored.
StoreResult ServerStore::StoreUserHit(const ParsedRequest& hit, const std::string& quotaKey,
                                      std::size_t bytes, UserHitReply& reply) {
  // A field that is absent and one that is null both come back as an empty string.
  const auto field = [&](std::string_view name) {
    for (std::size_t i = 0; i < hit.report->fields.size(); ++i) {
      if (hit.report->fields[i].name == name && hit.values[i]) return *hit.values[i];
    }
    return std::string();
  };
  const std::string sentHash = field("hash");
  const std::string sentUser = field("userID");
  // Needs a transaction even without a quota: the new user and the hit that records it are stored
  // together or not at all.
  return Write(bytes, false, [&](StoreConnection& connection, StoreResult& result,
                                 std::string& error) {
    DbStatus status = CountQuota(connection, quotaKey, 1, result, error);
    if (status != DbStatus::Ok || result.outcome == StoreOutcome::Limited) return status;
    std::vector<DbRow> rows;
    // Without both values there is nothing to look up. `rows` then stays empty, which below means
    // a new user, just as a pair that was not found does.
    if (!sentHash.empty() && !sentUser.empty()) {
      status = connection.Run(kFindUser, {sentUser, sentHash}, &rows, error);
      if (status != DbStatus::Ok) return status;
    }
    if (!rows.empty()) {
      reply = {sentHash, sentUser};
    } else {
      // Drawn anew if Write repeats the body after a lost connection; the user of the lost attempt
      // was not committed.
      reply.hash = FreshHash();
      status = connection.Run(kAddUser, {reply.hash, std::to_string(NowSeconds())}, &rows, error);
      if (status != DbStatus::Ok) return status;
      if (rows.empty() || !rows[0][0]) {
        error = "no user id";
        return DbStatus::Failed;
      }
      // The id is a number as text. In SQLite, with 41 as the highest id, the statement gives
      // "42", and the row's own id becomes 42 as well.
      reply.userID = *rows[0][0];
    }
    return InsertReport(connection, hit, &reply.userID, error);
  });
}

// The batch counts as events.size() items against the quota and is stored by one statement, so its
// events go in all together or not at all.
StoreResult ServerStore::StoreEvents(const std::vector<Event>& events,
                                     const std::string& quotaKey, std::size_t bytes) {
  nlohmann::json batch = nlohmann::json::array();
  for (const Event& event : events) {
    // The order matters: kAddEvents takes name, params and time out by the positions 0, 1 and 2. A
    // missing time travels as JSON null and is stored as null.
    batch.push_back({event.name, event.params,
                     event.time ? nlohmann::json(*event.time) : nlohmann::json(nullptr)});
  }
  // Client text that is not valid UTF-8 gets replacement characters; the default handler would
  // throw.
  const std::string rows = batch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const bool single = limits_.itemsPerMinute <= 0 && !events.empty();
  return Write(bytes, single, [&](StoreConnection& connection, StoreResult& result,
                                  std::string& error) {
    DbStatus status = CountQuota(connection, quotaKey, events.size(), result, error);
    if (status != DbStatus::Ok || result.outcome == StoreOutcome::Limited || events.empty()) {
      return status;
    }
    return connection.Run(kAddEvents, {std::to_string(NowSeconds()), rows}, nullptr, error);
  });
}

// ---- reading and upkeep

bool ServerStore::ReadAll(const std::vector<std::string>& queries,
                          std::vector<std::vector<DbRow>>& results, std::string& error) {
  // One result set per query, at the query's own index, even when it has no rows; ReadStats
  // depends on that.
  results.assign(queries.size(), {});
  auto connection = Acquire(error);
  if (!connection) return false;
  // PostgreSQL's default level takes a new snapshot for each statement, so counts could drift
  // apart between queries; REPEATABLE READ keeps one for all. In SQLite a transaction goes on
  // seeing the state of its first read.
  const char* begin = dialect_ == StoreDialect::Postgres
                          ? "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"
                          : "BEGIN";
  bool ok = connection->Exec(begin, error) == DbStatus::Ok;
  // Stops at the first failure, so `error` is about that query and the later results stay empty.
  for (std::size_t i = 0; ok && i < queries.size(); ++i) {
    ok = connection->Query(queries[i], results[i], error) == DbStatus::Ok;
  }
  std::string ignored;
  // Ended either way: an open transaction must not go back into the pool with the connection.
  connection->Exec(ok ? "COMMIT" : "ROLLBACK", ignored);
  Release(std::move(connection));
  return ok;
}

bool ServerStore::ApplyRetention(std::string& error) {
  const std::int64_t now = NowSeconds();
  auto connection = Acquire(error);
  if (!connection) return false;
  // At 1000 the current window began at 960 and the limit is 900: the current window and the one
  // before stay, older ones go.
  bool ok = connection->Run(kDropOldWindows,
                            {std::to_string(now - now % kQuotaWindowSeconds -
                                            kQuotaWindowSeconds)},
                            nullptr, error) == DbStatus::Ok;
  Release(std::move(connection));
  // keepDays of 0 or less keeps events for good; old quota windows are removed regardless.
  if (!ok || limits_.keepDays <= 0) return ok;
  // Widened before the multiplication, which in a 32-bit int would overflow from 24856 days on.
  const std::string before = std::to_string(now - std::int64_t{limits_.keepDays} * 86400);
  // In batches, each its own transaction, the connection handed back between them so that
  // reports are stored meanwhile.
  for (;;) {
    connection = Acquire(error);
    if (!connection) return false;
    std::vector<DbRow> left;
    // Each round deletes a batch and then asks whether one old row is left; the inner LIMIT 1 ends
    // that search at the first. 12000 old events take three rounds of 5000, 5000 and 2000, after
    // which the count is "0".
    ok = connection->Run(kDropOldEvents, {before}, nullptr, error) == DbStatus::Ok &&
         connection->Query("SELECT COUNT(*) FROM (SELECT 1 FROM events WHERE received < " +
                               before + " LIMIT 1) AS old",
                           left, error) == DbStatus::Ok;
    Release(std::move(connection));
    if (!ok) return false;
    if (left.empty() || left[0][0] == std::optional<std::string>("0")) return true;
  }
}

// Replaces the running estimate with the real size. Without a connection or a size the old
// estimate stays and the result is nullopt. The caller must not be holding a connection from a
// pool of one.
std::optional<long long> ServerStore::MeasureSize() {
  std::string error;
  auto connection = Acquire(error);
  if (!connection) return std::nullopt;
  std::optional<long long> size = connection->SizeBytes();
  // Free pages still count in the file's size: 100 of them at 4096 bytes take 409600 off. If
  // either number cannot be read, the full size is used.
  if (size && dialect_ == StoreDialect::Sqlite) {
    // Pages freed by retention are used again before the file grows.
    std::vector<DbRow> rows;
    std::vector<DbRow> page;
    if (connection->Query("PRAGMA freelist_count", rows, error) == DbStatus::Ok &&
        connection->Query("PRAGMA page_size", page, error) == DbStatus::Ok && !rows.empty() &&
        !page.empty() && rows[0][0] && page[0][0]) {
      *size -= std::stoll(*rows[0][0]) * std::stoll(*page[0][0]);
    }
  }
  Release(std::move(connection));
  if (size) sizeEstimate_ = *size;
  // Stamped even when no size came back, so Write keeps to its pause between measurements.
  lastMeasureMs_ = NowMs();
  return size;
}

// The maintenance thread: about once a second it measures a database that has a cap, and every so
// often it applies retention. The mutex guards only the flag and the wait; it is released during
// the database work, so the destructor can set the flag meanwhile and then wait for the round to
// end.
void ServerStore::Maintain() {
  // Due at once, so the first round after a start already cleans up.
  auto nextRetention = std::chrono::steady_clock::now();
  std::unique_lock lock(maintainMutex_);
  while (!stopping_) {
    lock.unlock();
    if (limits_.maxBytes > 0) MeasureSize();
    if (std::chrono::steady_clock::now() >= nextRetention) {
      std::string error;
      // Nobody is waiting for this error; after a failure the next try is the next regular one.
      ApplyRetention(error);
      // Counted from the end of the clean-up, so a long one is still followed by a full ten
      // minutes.
      nextRetention = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    }
    lock.lock();
    // The condition ends the wait at once when the store is closing, and sends a chance wake-up
    // back to sleep.
    maintainWake_.wait_for(lock, std::chrono::seconds(1), [&] { return stopping_; });
  }
}

}  // namespace server
