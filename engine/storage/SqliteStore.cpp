// The SQLite saved-state file: opening and checking it, moving a bad one aside, and the
// prepared reads and writes.
#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The whole schema: one row per key; `value` has no declared type, so SQLite keeps an integer
// as an integer and a text as a text, which is how a value remembers its type.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value);"
    "PRAGMA user_version = 1;";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)";

bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The file is still there to read but can no longer take a write: made read-only, its
// directory removed or moved (SQLITE_READONLY_DBMOVED), the disk full or failing.
bool IsOutOfReach(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR ||
         primary == SQLITE_FULL || primary == SQLITE_PERM;
}

// The saved state holds the player's identity (the pair that reports as them): the folders
// made for it and the file itself are the player's alone, whatever the umask.
void CreatePrivateDirectories(const fs::path& dir, std::error_code& ec) {
  if (dir.empty() || fs::exists(dir, ec)) return;
  if (dir.has_parent_path() && dir.parent_path() != dir) {
    CreatePrivateDirectories(dir.parent_path(), ec);
    if (ec) return;
  }
#if defined(_WIN32)
  fs::create_directory(dir, ec);
#else
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    ec = std::error_code(errno, std::generic_category());
  }
#endif
}

void CreatePrivateFile(const fs::path& file) {
#if !defined(_WIN32)
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
#endif
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
#if defined(_WIN32)
  gmtime_s(&tm, &now);
#else
  gmtime_r(&now, &tm);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

// Binds `text` as a text (an empty view may have no data pointer, which SQLite would bind as
// NULL).
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(),
                             SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs `sql` (one statement) and gathers every row, each column as text; returns SQLITE_OK or
// the error code, with `why` set.
int Rows(sqlite3* db, const char* sql, std::vector<std::vector<std::string>>& rows,
         std::string& why) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = SQLITE_ROW;
  while (rc == SQLITE_ROW && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      const unsigned char* text = sqlite3_column_text(stmt, c);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) why = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

struct SqliteStore::Impl {
  fs::path file;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  bool inMemory = false;
  MemoryStore memory;  // holds the values once the file is given up

  // What a read found under a key.
  struct Found {
    enum Kind { Absent, Int, Text, Other } kind = Absent;
    sqlite3_int64 number = 0;
    std::string text;
  };

  // How opening went: ready; ours but read-only (its values are read and the run goes on in
  // memory); the file is not a store of ours (it is moved aside); or it could not be reached
  // (busy, no room, no access: it is left alone and the run uses memory).
  enum class Outcome { Ready, ReadOnly, Damaged, Unreachable };

  void Start() {
    if (file.empty()) {
      FallBack("no data directory could be found");
      return;
    }
    std::error_code ec;
    if (file.has_parent_path()) CreatePrivateDirectories(file.parent_path(), ec);
    if (ec) {
      FallBack("cannot create the directory " + file.parent_path().string() + ": " +
               ec.message());
      return;
    }
    std::string why;
    switch (Connect(why)) {
      case Outcome::Ready: return;
      case Outcome::ReadOnly:
        FallBackKeepingValues("cannot write " + file.string() + ": " + why);
        return;
      case Outcome::Damaged: Replace(why); return;
      case Outcome::Unreachable: FallBack("cannot open " + file.string() + ": " + why); return;
    }
  }

  static Outcome Classify(int rc) {
    return IsCorruption(rc) ? Outcome::Damaged : Outcome::Unreachable;
  }

  // Opens the file and checks that it is our database (or empty, then makes it ours).
  Outcome Connect(std::string& why) {
    Close();
    std::error_code ec;
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
      why = "it is not a regular file";
      return Outcome::Unreachable;
    }
    // An empty file is a fresh store; made here so that it is owner-only from its first byte
    // (SQLite gives its journals the file's own mode).
    if (!fs::exists(file, ec)) CreatePrivateFile(file);
    int rc = sqlite3_open_v2(file.string().c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      Close();
      return Classify(rc);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);  // ms; another copy of the game may be writing
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    Outcome checked = CheckFile(why);
    if (checked == Outcome::ReadOnly) return checked;  // still open, to read its values
    if (checked != Outcome::Ready) {
      Close();
      return checked;
    }
    // Every commit waits until the disk has it, and in rollback-journal mode EXTRA also syncs
    // the directory once the journal is deleted: the last acknowledged write survives a power
    // cut, not only a crash of the game.
    if (sqlite3_exec(db, "PRAGMA synchronous = EXTRA", nullptr, nullptr, nullptr) != SQLITE_OK) {
      Log::Warning("Saved state: " + file.string() + " is written without waiting for the disk: " +
                   sqlite3_errmsg(db));
    }
    rc = sqlite3_prepare_v3(db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    }
    if (rc != SQLITE_OK) {
      why = sqlite3_errmsg(db);
      Close();
      return Classify(rc);
    }
    return Outcome::Ready;
  }

  Outcome CheckFile(std::string& why) {
    std::vector<std::vector<std::string>> rows;
    if (int rc = Rows(db, "PRAGMA quick_check", rows, why); rc != SQLITE_OK) return Classify(rc);
    if (rows.size() != 1 || rows[0].empty() || rows[0][0] != "ok") {
      why = "integrity check failed" + (rows.empty() || rows[0].empty() ? "" : ": " + rows[0][0]);
      return Outcome::Damaged;
    }
    rows.clear();
    const char* objects =
        "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
    if (int rc = Rows(db, objects, rows, why); rc != SQLITE_OK) return Classify(rc);
    if (rows.empty()) {
      char* error = nullptr;
      int rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, &error);
      if (rc != SQLITE_OK) {
        why = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        return Classify(rc);
      }
      return Outcome::Ready;
    }
    for (const auto& row : rows) {
      if (row.size() != 2 || row[0] != "table" || row[1] != "prefs") {
        why = "unexpected " + (row.empty() ? std::string("object") : row[0]) + " '" +
              (row.size() > 1 ? row[1] : "") + "'";
        return Outcome::Damaged;
      }
    }
    // Columns: cid, name, type, notnull, default, pk.
    rows.clear();
    if (int rc = Rows(db, "PRAGMA table_info(prefs)", rows, why); rc != SQLITE_OK) {
      return Classify(rc);
    }
    bool columnsMatch = rows.size() == 2 && rows[0].size() == 6 && rows[1].size() == 6 &&
                        rows[0][1] == "key" && rows[0][2] == "TEXT" && rows[0][5] == "1" &&
                        rows[1][1] == "value" && rows[1][2].empty() && rows[1][5] == "0";
    if (!columnsMatch) {
      why = "table prefs has unexpected columns";
      return Outcome::Damaged;
    }
    // A read-only store holds the player's progress as surely as a writable one: it is read,
    // never moved aside for a fresh one.
    if (sqlite3_db_readonly(db, "main") == 1) {
      why = "the file is read-only";
      return Outcome::ReadOnly;
    }
    return Outcome::Ready;
  }

  void Close() {
    sqlite3_finalize(select);
    sqlite3_finalize(upsert);
    select = upsert = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  // The file is unusable: move it aside and start a fresh one, else fall back to memory.
  // Returns true when a fresh file is in use.
  bool Replace(const std::string& why) {
    Close();
    std::string moveFailure;
    fs::path moved = MoveAside(moveFailure);
    if (moved.empty()) {
      FallBack("cannot use " + file.string() + " (" + why + ") and cannot move it aside (" +
               moveFailure + ")");
      return false;
    }
    std::string freshWhy;
    if (Connect(freshWhy) != Outcome::Ready) {
      FallBack("moved the unusable " + file.string() + " (" + why + ") to " + moved.string() +
               " but cannot start a fresh one (" + freshWhy + ")");
      return false;
    }
    Log::Warning("Saved state: " + file.string() + " could not be used (" + why +
                 "); moved it to " + moved.string() + " and started a fresh one");
    return true;
  }

  // Renames the file (and any journal beside it) to "<file>.corrupt-<UTC time>"; returns the
  // new name, or an empty path when there was nothing we may move.
  fs::path MoveAside(std::string& failure) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
      failure = "it is not a regular file";
      return {};
    }
    std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path target = base;
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
      failure = ec.message();
      return {};
    }
    // A journal left by a crash belongs to the old file, never to the fresh one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      fs::path side = file.string() + suffix;
      if (fs::exists(side, ec)) fs::rename(side, target.string() + suffix, ec);
    }
    return target;
  }

  // Gives up the file for the run after a write it refused: what it holds is read into memory
  // first, so the run goes on with the player's progress and keeps every later write.
  void FallBackKeepingValues(const std::string& why) {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr) == SQLITE_OK) {
      while (sqlite3_step(all) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const auto keySize = static_cast<std::size_t>(sqlite3_column_bytes(all, 0));
        const std::string key(k ? k : "", k ? keySize : 0);
        switch (sqlite3_column_type(all, 1)) {
          case SQLITE_INTEGER: {
            const sqlite3_int64 n = sqlite3_column_int64(all, 1);
            if (n >= std::numeric_limits<std::int32_t>::min() &&
                n <= std::numeric_limits<std::int32_t>::max()) {
              memory.SetInt(key, static_cast<std::int32_t>(n));
            }
            break;
          }
          case SQLITE_TEXT: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(all, 1));
            memory.SetString(key, std::string_view(t ? t : "", t ? size : 0));
            break;
          }
          default: break;  // read as absent from the file as well
        }
      }
    }
    sqlite3_finalize(all);
    FallBack(why);
  }

  void FallBack(const std::string& why) {
    Close();
    inMemory = true;
    Log::Error("Saved state: " + why + "; this run's progress is kept in memory only");
  }

  Found Read(std::string_view key) {
    for (int attempt = 0; attempt < 2 && !inMemory; ++attempt) {
      sqlite3_reset(select);
      int rc = BindText(select, 1, key);
      if (rc == SQLITE_OK) rc = sqlite3_step(select);
      Found found;
      if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(select, 0)) {
          case SQLITE_INTEGER:
            found.kind = Found::Int;
            found.number = sqlite3_column_int64(select, 0);
            break;
          case SQLITE_TEXT: {
            found.kind = Found::Text;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            auto size = static_cast<std::size_t>(sqlite3_column_bytes(select, 0));
            found.text.assign(text ? text : "", text ? size : 0);
            break;
          }
          default:
            found.kind = Found::Other;
            break;
        }
        sqlite3_reset(select);
        return found;
      }
      std::string error = sqlite3_errmsg(db);
      sqlite3_reset(select);
      if (rc == SQLITE_DONE) return found;
      if (IsCorruption(rc) && attempt == 0) {
        if (!Replace(error)) break;
        continue;
      }
      Log::Error("Saved state: cannot read '" + std::string(key) + "': " + error);
      return found;
    }
    Found found;
    if (inMemory) {
      if (auto i = memory.GetInt(key)) {
        found.kind = Found::Int;
        found.number = *i;
      } else if (auto s = memory.GetString(key)) {
        found.kind = Found::Text;
        found.text = std::move(*s);
      }
    }
    return found;
  }

  // One INSERT in autocommit mode is one transaction: it is on disk when step returns.
  template <class BindValue, class MemoryWrite>
  void Write(std::string_view key, BindValue bindValue, MemoryWrite memoryWrite) {
    for (int attempt = 0; attempt < 2 && !inMemory; ++attempt) {
      sqlite3_reset(upsert);
      int rc = BindText(upsert, 1, key);
      if (rc == SQLITE_OK) rc = bindValue(upsert);
      if (rc == SQLITE_OK) rc = sqlite3_step(upsert);
      std::string error = sqlite3_errmsg(db);
      sqlite3_reset(upsert);
      sqlite3_clear_bindings(upsert);
      if (rc == SQLITE_DONE) return;
      if (IsCorruption(rc) && attempt == 0) {
        if (!Replace(error)) break;
        continue;
      }
      if (IsOutOfReach(rc)) {
        FallBackKeepingValues("cannot write '" + std::string(key) + "' to " + file.string() +
                              ": " + error);
        break;
      }
      Log::Error("Saved state: cannot write '" + std::string(key) + "': " + error);
      return;
    }
    if (inMemory) memoryWrite(memory);
  }
};

SqliteStore::SqliteStore() : SqliteStore(DefaultPath().value_or(fs::path())) {}

SqliteStore::SqliteStore(fs::path file) : impl(std::make_unique<Impl>()) {
  impl->file = std::move(file);
  impl->Start();
}

SqliteStore::~SqliteStore() { impl->Close(); }

std::optional<fs::path> SqliteStore::DefaultPath() {
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid for this variable and are ignored.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    fs::path home;
    const char* env = std::getenv("HOME");
    if (env && *env) home = env;
#if defined(__unix__) || defined(__APPLE__)
    if (home.empty()) {
      if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) home = pw->pw_dir;
    }
#endif
    if (home.empty() || !home.is_absolute()) return std::nullopt;
    base = home / ".local" / "share";
  }
  return base / "trailmaze" / "prefs.sqlite";
}

std::optional<std::int32_t> SqliteStore::GetInt(std::string_view key) const {
  Impl::Found found = impl->Read(key);
  if (found.kind == Impl::Found::Other) {
    Log::Warning("Saved state: '" + std::string(key) + "' holds neither an integer nor a text");
  }
  if (found.kind != Impl::Found::Int) return std::nullopt;
  if (found.number < std::numeric_limits<std::int32_t>::min() ||
      found.number > std::numeric_limits<std::int32_t>::max()) {
    Log::Warning("Saved state: '" + std::string(key) + "' holds " + std::to_string(found.number) +
                 ", beyond a 32-bit integer; read as absent");
    return std::nullopt;
  }
  return static_cast<std::int32_t>(found.number);
}

std::optional<std::string> SqliteStore::GetString(std::string_view key) const {
  Impl::Found found = impl->Read(key);
  if (found.kind == Impl::Found::Other) {
    Log::Warning("Saved state: '" + std::string(key) + "' holds neither an integer nor a text");
  }
  if (found.kind != Impl::Found::Text) return std::nullopt;
  return std::move(found.text);
}

bool SqliteStore::HasKey(std::string_view key) const {
  return impl->Read(key).kind != Impl::Found::Absent;
}

std::vector<std::string> SqliteStore::Keys() const {
  if (impl->inMemory) return impl->memory.Keys();
  std::vector<std::string> keys;
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(impl->db, "SELECT key FROM prefs ORDER BY key", -1, &all, nullptr) !=
      SQLITE_OK) {
    Log::Warning(std::string("Saved state: its keys cannot be listed: ") +
                 sqlite3_errmsg(impl->db));
    return keys;
  }
  while (sqlite3_step(all) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(all, 0));
    keys.emplace_back(k ? k : "", k ? size : 0);
  }
  sqlite3_finalize(all);
  return keys;
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
  impl->Write(
      key, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 2, value); },
      [&](MemoryStore& m) { m.SetInt(key, value); });
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  impl->Write(
      key,
      [value](sqlite3_stmt* s) {
        return BindText(s, 2, value);
      },
      [&](MemoryStore& m) { m.SetString(key, value); });
}

bool SqliteStore::IsPersistent() const { return !impl->inMemory; }

int SqliteStore::synchronousMode() const {
  if (impl->inMemory || !impl->db) return -1;
  std::vector<std::vector<std::string>> rows;
  std::string why;
  if (Rows(impl->db, "PRAGMA synchronous", rows, why) != SQLITE_OK || rows.size() != 1 ||
      rows[0].size() != 1) {
    return -1;
  }
  return std::atoi(rows[0][0].c_str());
}

const fs::path& SqliteStore::path() const { return impl->file; }

}  // namespace engine
