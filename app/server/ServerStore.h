// The reference server's database, SQLite or PostgreSQL: a table per report, the users handed
// out by the user hit, the analytics events, and the quota windows. The versioned schema is
// brought up to date at start; every write is prepared and replied to only once committed.
// Nothing a process keeps is needed by another, so any number of server processes may share
// one PostgreSQL database. Safe to call from many request threads.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/server/RequestParser.h"
#include "app/server/StoreConnection.h"

namespace server {

// The user a user hit answers with.
struct UserHitReply {
  std::string hash;
  std::string userID;
};

struct StoreLimits {
  int itemsPerMinute = 0;  // reports and events one quota key may send in a minute; 0: no limit
  long long maxBytes = 0;  // past this size reports are refused; 0: no cap
  int keepDays = 0;        // events older than this are deleted; 0: kept for ever
};

enum class StoreOutcome {
  Stored,       // committed
  Limited,      // the quota key is past its limit this minute: nothing stored
  Full,         // the database is at its size cap: nothing stored
  Unavailable,  // the database cannot be reached (or is busy): nothing acknowledged
  Failed,       // the database refused the write
};

struct StoreResult {
  StoreOutcome outcome = StoreOutcome::Failed;
  std::string error;
  int retryAfter = 0;  // with Limited: seconds until the quota window ends
};

// The newest schema version this server writes.
inline constexpr int kSchemaVersion = 2;

class ServerStore {
 public:
  // `where` is a postgresql:// (or postgres://) address or a SQLite file. The schema is created
  // or migrated. Null, with the reason in `error`, when the database cannot be opened or
  // reached, or is of a newer schema. `connections`: the pool's size (SQLite keeps one).
  static std::unique_ptr<ServerStore> Open(const std::string& where, const StoreLimits& limits,
                                           std::size_t connections, std::string& error);
  // Reading only: the database must exist and be one of ours; nothing is created or changed.
  static std::unique_ptr<ServerStore> OpenForReading(const std::string& where,
                                                     std::string& error);
  static bool IsPostgresAddress(const std::string& where);
  ~ServerStore();
  ServerStore(const ServerStore&) = delete;
  ServerStore& operator=(const ServerStore&) = delete;

  // `quotaKey` names who is counted against the limit (a user, or a client address).
  // `bytes`: the request's size, the estimate of what it adds to the database.
  // A user hit whose hash and userID name a known user answers with that user; any other (a
  // fresh install sends both empty) creates a new user with a fresh userID and hash.
  StoreResult StoreUserHit(const ParsedRequest& hit, const std::string& quotaKey,
                           std::size_t bytes, UserHitReply& reply);
  StoreResult StoreReport(const ParsedRequest& report, const std::string& quotaKey,
                          std::size_t bytes);
  // The whole batch or nothing; each event counts against the quota.
  StoreResult StoreEvents(const std::vector<Event>& events, const std::string& quotaKey,
                          std::size_t bytes);

  // Runs the queries in one read transaction, so their figures agree while others write.
  bool ReadAll(const std::vector<std::string>& queries, std::vector<std::vector<DbRow>>& results,
               std::string& error);
  // Deletes the events past the retention age and the quota windows gone by; the maintenance
  // thread also does this on its own.
  bool ApplyRetention(std::string& error);
  // The database's size on disk, measured now (the maintenance thread measures every second).
  std::optional<long long> MeasureSize();
  StoreDialect dialect() const { return dialect_; }

 private:
  using Factory = std::function<std::unique_ptr<StoreConnection>(std::string&)>;
  ServerStore() = default;
  bool Migrate(StoreConnection& connection, std::string& error);
  bool PrepareAll(StoreConnection& connection, std::string& error);
  std::unique_ptr<StoreConnection> Acquire(std::string& error);
  void Release(std::unique_ptr<StoreConnection> connection);
  // Runs `body` in a write transaction on a pooled connection and commits it. A connection lost
  // before the commit was sent is tried again on a fresh one (nothing of it was stored); a
  // commit whose answer was lost is never repeated and reported Unavailable. `single`: the
  // body is one statement, run as its own transaction.
  using Body = std::function<DbStatus(StoreConnection&, StoreResult&, std::string&)>;
  StoreResult Write(std::size_t bytes, bool single, const Body& body);
  // Counts `items` against `quotaKey`'s window; sets `result` to Limited when past the limit.
  DbStatus CountQuota(StoreConnection& connection, const std::string& quotaKey,
                      std::size_t items, StoreResult& result, std::string& error);
  DbStatus InsertReport(StoreConnection& connection, const ParsedRequest& report,
                        const std::string* assignedUser, std::string& error);
  void Maintain();

  StoreDialect dialect_ = StoreDialect::Sqlite;
  StoreLimits limits_;
  Factory factory_;
  std::mutex poolMutex_;
  std::condition_variable poolFree_;
  std::vector<std::unique_ptr<StoreConnection>> idle_;  // guarded by poolMutex_
  std::size_t made_ = 0;                                // connections in or out of the pool
  std::size_t poolSize_ = 1;
  std::atomic<std::int64_t> downUntilMs_{0};  // a failed reconnection is not tried again sooner
  std::atomic<long long> sizeEstimate_{0};   // measured size plus what was stored since
  std::atomic<std::int64_t> lastMeasureMs_{0};

  std::mutex maintainMutex_;
  std::condition_variable maintainWake_;
  bool stopping_ = false;  // guarded by maintainMutex_
  std::thread maintainer_;
};

// The SQLite database file inside a data folder.
std::filesystem::path DatabaseFile(const std::filesystem::path& dataDir);

}  // namespace server
