// `trailmaze-server stats`: the counts and per-level figures read from the database, as a table
// or as one JSON object.
#include "app/server/ServerStats.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "app/server/RequestParser.h"

namespace server {

namespace {

// A read-only connection, closed on every way out.
struct Reader {
  // A failed open can still leave a handle here, so the destructor has to close it then too;
  // closing null does nothing.
  sqlite3* db = nullptr;
  ~Reader() { sqlite3_close(db); }

  // Calls `row` for each result row; false with the reason in `error`.
  template <class Row>
  bool Query(const std::string& sql, std::string& error, Row row) {
    // The statement lives for this one call: `row` may read columns only while it runs, since the
    // next step or the finalize takes their memory away.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db);
      return false;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
    // The message is read before the finalize, while it still belongs to the failed step. Rows
    // already handed to `row` stay with the caller, so a false result can leave figures half
    // filled.
    if (step != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
  }
};

// A NULL column becomes an empty string. The text is fetched before its byte count, the order
// SQLite asks for, and the explicit length keeps any NUL byte inside the value.
std::string Text(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

// Makes an SQL identifier, so users becomes "users" with the quotes. An inner quote is not
// doubled, so the name must hold none.
std::string Quoted(std::string_view name) {
  std::string quoted;  // appended piece by piece: gcc 12 at -O3 warns falsely on "\"" + name
  quoted.reserve(name.size() + 2);
  quoted.push_back('"');
  quoted.append(name);
  quoted.push_back('"');
  return quoted;
}

// Sorts the caller's vector in place. For 9, 3, 5, 7 the sorted order is 3, 5, 7, 9 and middle is
// 2, giving (5 + 7) / 2 = 6; for 4, 1, 8 middle is 1, giving 4.
std::optional<double> Median(std::vector<std::int64_t>& values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return static_cast<double>(values[middle]);
  // Both values turn into doubles before the addition, so two large integers cannot overflow.
  return (static_cast<double>(values[middle - 1]) + static_cast<double>(values[middle])) / 2.0;
}

// One decimal place, so 6 prints as 6.0; the dash keeps "no data" apart from a real 0.0.
std::string Figure(const std::optional<double>& value) {
  if (!value) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", *value);
  return text;
}

// Event names are the clients' text: control characters would break the table's lines.
std::string Printable(std::string text) {
  for (char& c : text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
    // letters would turn into question marks.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

}  // namespace

bool ReadStats(const std::filesystem::path& databaseFile, ServerStats& stats,
               std::string& error) {
  // Cleared first, so a failed read never leaves figures from an earlier call.
  stats = {};
  std::error_code ec;
  // With `ec` passed, a path that cannot be examined counts as missing instead of throwing.
  if (!std::filesystem::is_regular_file(databaseFile, ec)) {
    error = "no database at " + databaseFile.string();
    return false;
  }
  Reader reader;
  if (sqlite3_open_v2(databaseFile.string().c_str(), &reader.db, SQLITE_OPEN_READONLY,
                      nullptr) != SQLITE_OK) {
    error = "cannot open " + databaseFile.string();
    return false;
  }
  // Waits up to 5000 ms for a lock held by another connection before a query fails as busy.
  sqlite3_busy_timeout(reader.db, 5000);
  int version = -1;
  if (!reader.Query("PRAGMA user_version", error,
                    [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); }) ||
      version != 1) {
    error = databaseFile.string() + " is not a database of this server";
    return false;
  }
  // One read transaction, so the figures agree with each other while the server writes.
  if (!reader.Query("BEGIN", error, [](sqlite3_stmt*) {})) return false;

  // Every table named by Reports() must exist, or the whole read fails; ServerStore::Prepare
  // creates them from the same list.
  for (const ReportSpec& report : Reports()) {
    std::int64_t rows = 0;
    if (!reader.Query("SELECT COUNT(*) FROM " + Quoted(report.table), error,
                      [&](sqlite3_stmt* s) { rows = sqlite3_column_int64(s, 0); })) {
      return false;
    }
    stats.reports.emplace_back(std::string(report.path), rows);
  }
  // The chain stops at the first query that fails, so `error` keeps that query's reason.
  if (!reader.Query("SELECT COUNT(*) FROM users", error,
                    [&](sqlite3_stmt* s) { stats.users = sqlite3_column_int64(s, 0); }) ||
      !reader.Query("SELECT name, COUNT(*) FROM events GROUP BY name ORDER BY name", error,
                    [&](sqlite3_stmt* s) {
                      stats.events.emplace_back(Text(s, 0), sqlite3_column_int64(s, 1));
                    })) {
    return false;
  }

  // Keyed by level id, so results of separate queries meet in one entry and the final loop runs in
  // id order.
  std::map<std::int64_t, LevelStats> levels;
  std::map<std::int64_t, std::vector<std::int64_t>> seconds;
  // Finds or creates the level's entry. A level known only from hints therefore still gets a row,
  // with solves and players at 0.
  const auto level = [&](sqlite3_stmt* s) -> LevelStats& {
    const std::int64_t id = sqlite3_column_int64(s, 0);
    LevelStats& entry = levels[id];
    entry.levelID = id;
    return entry;
  };
  const bool read =
      reader.Query("SELECT levelID, COUNT(*), COUNT(DISTINCT userID) FROM level_seconds "
                   "GROUP BY levelID", error,
                   [&](sqlite3_stmt* s) {
                     LevelStats& entry = level(s);
                     entry.solves = sqlite3_column_int64(s, 1);
                     entry.players = sqlite3_column_int64(s, 2);
                   }) &&
      reader.Query("SELECT levelID, second FROM level_seconds", error,
                   [&](sqlite3_stmt* s) {
                     // Collects the raw times because SQLite has no built-in median in its
                     // standard set of aggregates; memory grows with the number of solves.
                     seconds[sqlite3_column_int64(s, 0)].push_back(sqlite3_column_int64(s, 1));
                   }) &&
      reader.Query("SELECT levelID, COUNT(*), COUNT(DISTINCT userID) FROM hints_used "
                   "GROUP BY levelID", error,
                   [&](sqlite3_stmt* s) {
                     LevelStats& entry = level(s);
                     entry.hints = sqlite3_column_int64(s, 1);
                     entry.hintPlayers = sqlite3_column_int64(s, 2);
                   }) &&
      reader.Query("SELECT levelID, COUNT(*), AVG(difficulty) FROM level_difficulties "
                   "GROUP BY levelID", error,
                   [&](sqlite3_stmt* s) {
                     // GROUP BY gives no row for a level without ratings, so its meanDifficulty
                     // stays empty rather than 0.
                     LevelStats& entry = level(s);
                     entry.ratings = sqlite3_column_int64(s, 1);
                     entry.meanDifficulty = sqlite3_column_double(s, 2);
                   });
  if (!read) return false;
  for (auto& [id, entry] : levels) {
    // For a level without solves, `seconds[id]` creates an empty vector, and Median answers with
    // no value.
    entry.medianSeconds = Median(seconds[id]);
    stats.levels.push_back(entry);
  }
  return true;
}

std::string StatsTable(const ServerStats& stats) {
  std::ostringstream out;
  char line[160];
  out << "Reports\n";
  for (const auto& [path, rows] : stats.reports) {
    // The widths add up to 2 + 30 + 1 + 10 = 43 characters. The casts match %lld wherever
    // std::int64_t is a plain long.
    std::snprintf(line, sizeof line, "  %-30s %10lld\n", path.c_str(),
                  static_cast<long long>(rows));
    out << line;
  }
  // 5 letters and a width of 38 also make 43, so the user count lines up with the columns above
  // and below.
  std::snprintf(line, sizeof line, "Users%38lld\n", static_cast<long long>(stats.users));
  out << line << "Events\n";
  if (stats.events.empty()) out << "  (none)\n";
  for (const auto& [name, count] : stats.events) {
    std::snprintf(line, sizeof line, "  %-30s %10lld\n", Printable(name).c_str(),
                  static_cast<long long>(count));
    out << line;
  }
  out << "Levels\n";
  if (stats.levels.empty()) {
    out << "  (none)\n";
    return out.str();
  }
  out << "  level id  solved  players  median s  hints  hint players  ratings  mean rating\n";
  for (const LevelStats& level : stats.levels) {
    // Each width equals the length of its heading, such as 8 for "level id" and 12 for "hint
    // players"; change both together. The temporary strings from Figure live until the call ends.
    std::snprintf(line, sizeof line, "  %8lld  %6lld  %7lld  %8s  %5lld  %12lld  %7lld  %11s\n",
                  static_cast<long long>(level.levelID), static_cast<long long>(level.solves),
                  static_cast<long long>(level.players), Figure(level.medianSeconds).c_str(),
                  static_cast<long long>(level.hints), static_cast<long long>(level.hintPlayers),
                  static_cast<long long>(level.ratings), Figure(level.meanDifficulty).c_str());
    out << line;
  }
  return out.str();
}

// The ordered JSON type keeps keys in the order they are added, so the output follows the order of
// `stats`.
std::string StatsJson(const ServerStats& stats) {
  using json = nlohmann::ordered_json;
  json reports = json::object();
  for (const auto& [path, rows] : stats.reports) reports[path] = rows;
  json events = json::object();
  for (const auto& [name, count] : stats.events) events[name] = count;
  json levels = json::array();
  // A missing figure becomes null, so a reader can tell it from a measured 0.
  const auto optional = [](const std::optional<double>& value) {
    return value ? json(*value) : json(nullptr);
  };
  for (const LevelStats& level : stats.levels) {
    // Every inner pair starts with a string, which makes the library build an object here and not
    // a nested array.
    levels.push_back({{"levelID", level.levelID},
                      {"solves", level.solves},
                      {"players", level.players},
                      {"medianSeconds", optional(level.medianSeconds)},
                      {"hints", level.hints},
                      {"hintPlayers", level.hintPlayers},
                      {"ratings", level.ratings},
                      {"meanDifficulty", optional(level.meanDifficulty)}});
  }
  const json doc{{"reports", reports}, {"users", stats.users}, {"events", events},
                 {"levels", levels}};
  // -1 writes everything on one line. Event names may hold invalid UTF-8, on which dump would
  // throw by default; `replace` puts the replacement character there instead.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace server
