// `trailmaze-server stats`: the counts and per-level figures read from the database, as a table
// or as one JSON object.
#include "app/server/ServerStats.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/server/RequestParser.h"
#include "app/server/ServerStore.h"

namespace server {

namespace {

// Sorts the caller's vector in place, so its former order is lost. 7, 3, 9 gives 7; 9, 3, 7, 5
// sorts to 3, 5, 7, 9 and gives (5 + 7) / 2 = 6. Without values there is no median, which the
// table shows as "-" and the JSON as null.
std::optional<double> Median(std::vector<std::int64_t>& values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return static_cast<double>(values[middle]);
  // Both values become doubles before they are added, so the sum cannot overflow an int64.
  return (static_cast<double>(values[middle - 1]) + static_cast<double>(values[middle])) / 2.0;
}

std::string Figure(const std::optional<double>& value) {
  if (!value) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", *value);
  return text;
}

// Event names are the clients' text: control characters would break the table's lines.
std::string Printable(std::string text) {
  // The text is this function's own copy: the stats keep the name as it was sent.
  for (char& c : text) {
    // Without the cast, a platform with signed char would see the bytes of UTF-8 letters (0x80 and
    // up) as negative, below 0x20, and replace them too.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

}  // namespace

// The store lives only for this call. When it cannot be opened, the reason it left in `error`
// stands.
bool ReadStats(const std::string& database, ServerStats& stats, std::string& error) {
  stats = {};
  const auto store = ServerStore::OpenForReading(database, error);
  return store && ReadStats(*store, stats, error);
}

bool ReadStats(ServerStore& store, ServerStats& stats, std::string& error) {
  stats = {};
  std::vector<std::string> queries;
  for (const ReportSpec& report : Reports()) {
    queries.push_back("SELECT COUNT(*) FROM " + QuotedName(report.table));
  }
  // The results are found by position alone: the reports come first, then from `first` on users,
  // events, solves, seconds, hints and ratings. A query added or moved in this list shifts the
  // `first + n` indices below.
  const std::size_t first = queries.size();
  queries.insert(
      queries.end(),
      {"SELECT COUNT(*) FROM users",
       "SELECT name, COUNT(*) FROM events GROUP BY name ORDER BY name",
       "SELECT \"levelID\", COUNT(*), COUNT(DISTINCT \"userID\") FROM level_seconds "
       "GROUP BY \"levelID\"",
       "SELECT \"levelID\", second FROM level_seconds",
       "SELECT \"levelID\", COUNT(*), COUNT(DISTINCT \"userID\") FROM hints_used "
       "GROUP BY \"levelID\"",
       "SELECT \"levelID\", COUNT(*), AVG(difficulty) FROM level_difficulties "
       "GROUP BY \"levelID\""});
  // One read transaction, so the figures agree with each other while the server writes.
  std::vector<std::vector<DbRow>> results;
  // The figures are filled in only after this, so a failed read leaves `stats` empty rather than
  // half filled.
  if (!store.ReadAll(queries, results, error)) return false;

  for (std::size_t i = 0; i < first; ++i) {
    stats.reports.emplace_back(std::string(Reports()[i].path),
                               results[i].empty() ? 0 : DbInt(results[i][0][0]));
  }
  stats.users = results[first].empty() ? 0 : DbInt(results[first][0][0]);
  for (const DbRow& row : results[first + 1]) {
    stats.events.emplace_back(row[0].value_or(""), DbInt(row[1]));
  }
  // The maps are ordered by level id, and that is what sorts stats.levels: the queries per level
  // have no ORDER BY.
  std::map<std::int64_t, LevelStats> levels;
  std::map<std::int64_t, std::vector<std::int64_t>> seconds;
  // Makes the entry on first sight, so a level with hints or ratings but no solves is listed as
  // well, its solves at 0 and its median unset.
  const auto level = [&](const DbRow& row) -> LevelStats& {
    const std::int64_t id = DbInt(row[0]);
    LevelStats& entry = levels[id];
    entry.levelID = id;
    return entry;
  };
  for (const DbRow& row : results[first + 2]) {
    LevelStats& entry = level(row);
    entry.solves = DbInt(row[1]);
    entry.players = DbInt(row[2]);
  }
  // The median needs the single values, not an aggregate. These rows skip level(), since the same
  // table in the same transaction has already given each of their ids an entry.
  for (const DbRow& row : results[first + 3]) seconds[DbInt(row[0])].push_back(DbInt(row[1]));
  for (const DbRow& row : results[first + 4]) {
    LevelStats& entry = level(row);
    entry.hints = DbInt(row[1]);
    entry.hintPlayers = DbInt(row[2]);
  }
  for (const DbRow& row : results[first + 5]) {
    LevelStats& entry = level(row);
    entry.ratings = DbInt(row[1]);
    // AVG is null when the level has no rating that is not null; the mean then stays unset.
    if (row[2]) entry.meanDifficulty = std::stod(*row[2]);
  }
  for (auto& [id, entry] : levels) {
    // For a level without solves, seconds[id] makes an empty vector here and the median is
    // nullopt.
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
    std::snprintf(line, sizeof line, "  %-30s %10lld\n", path.c_str(),
                  static_cast<long long>(rows));
    out << line;
  }
  // 5 letters and 38 places end in column 43, as do the rows above and below: 2 + 30 + 1 + 10.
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
    // The widths are those of the headings above, "level id" 8 to "mean rating" 11; change both
    // together.
    std::snprintf(line, sizeof line, "  %8lld  %6lld  %7lld  %8s  %5lld  %12lld  %7lld  %11s\n",
                  static_cast<long long>(level.levelID), static_cast<long long>(level.solves),
                  static_cast<long long>(level.players), Figure(level.medianSeconds).c_str(),
                  static_cast<long long>(level.hints), static_cast<long long>(level.hintPlayers),
                  static_cast<long long>(level.ratings), Figure(level.meanDifficulty).c_str());
    out << line;
  }
  return out.str();
}

std::string StatsJson(const ServerStats& stats) {
  using json = nlohmann::ordered_json;
  json reports = json::object();
  for (const auto& [path, rows] : stats.reports) reports[path] = rows;
  json events = json::object();
  for (const auto& [name, count] : stats.events) events[name] = count;
  json levels = json::array();
  // Both branches are wrapped in json because a conditional expression needs one common type.
  const auto optional = [](const std::optional<double>& value) {
    return value ? json(*value) : json(nullptr);
  };
  for (const LevelStats& level : stats.levels) {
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
  // Written on one line. Event names may hold bytes that are not UTF-8; `replace` puts a
  // replacement character there, where the default handler would throw.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace server
