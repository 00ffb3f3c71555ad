// The operator's dashboard: the figures read from the database, placed by the level catalogue,
// and the page with its SVG charts.
// Sections: catalogue | reading | charts | page
#include "app/server/Dashboard.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/server/ServerStore.h"

namespace server {

// ---- catalogue

void AddLevelText(const std::string& text, LevelCatalogue& catalogue) {
  // With exceptions turned off, malformed text comes back as a discarded value; that is not an
  // object either, so the check below covers both cases.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return;
  for (int world = 0; world < 6; ++world) {
    std::string key = std::to_string(world + 1);  // "w" + ...: gcc 12 at -O3 warns falsely
    // The keys are one-based while the stored world index is zero-based: index 0 looks up "w1" and
    // index 5 looks up "w6".
    key.insert(key.begin(), 'w');
    const auto found = doc.find(key);
    if (found == doc.end() || !found->is_array()) continue;
    int number = 0;
    for (const auto& record : *found) {
      // Counted before the record is checked, so a record that is skipped still takes up its
      // place: if the second of three has no integer "i", the third keeps number 3.
      ++number;
      if (!record.is_object() || !record.contains("i") || !record["i"].is_number_integer()) {
        continue;
      }
      // emplace leaves an existing entry alone, so the first place found for an id wins, within
      // one text as well as across texts. Assigning with [] would let a later world take the level
      // over.
      catalogue.emplace(record["i"].get<std::int64_t>(), LevelPlace{world, number});
    }
  }
}

// ---- reading

namespace {

}  // namespace

// Joins three sources: the per-level statistics, the distinct player and level pairs, and the
// catalogue that gives each level its place. The result is cleared first, so after a false return
// it may be partly filled and should not be shown.
bool ReadDashboard(ServerStore& store, const LevelCatalogue& catalogue, Dashboard& dashboard,
                   std::string& error) {
  dashboard = {};
  if (!ReadStats(store, dashboard.stats, error)) return false;
  std::vector<std::vector<DbRow>> rows;
  // UNION drops duplicate pairs, so a player found in several of the tables for one level comes
  // back once. The second query groups by whole days; that day number is the key Day() later turns
  // into a date. The order of the two statements fixes what rows[0] and rows[1] mean below.
  if (!store.ReadAll(
          {"SELECT \"userID\", \"levelID\" FROM level_seconds UNION "
           "SELECT \"userID\", \"levelID\" FROM hints_used UNION "
           "SELECT \"userID\", \"levelID\" FROM level_difficulties",
           "SELECT received / 86400, \"ad_Type\", action, COUNT(*) FROM ad_actions "
           "GROUP BY received / 86400, \"ad_Type\", action"},
          rows, error)) {
    return false;
  }
  // The pointers refer into dashboard.stats.levels, so that container must not change while this
  // map is in use.
  std::map<std::int64_t, const LevelStats*> figures;
  for (const LevelStats& level : dashboard.stats.levels) figures[level.levelID] = &level;

  // Levels are played in order: a player with a report on level N of a world reached every
  // level up to N of it. Levels the catalogue does not know count only themselves.
  std::map<int, std::map<std::string, int>> furthest;        // world -> player -> number
  std::map<std::int64_t, std::set<std::string>> unknownPlayers;  // level id -> players
  for (const DbRow& row : rows[0]) {
    // A null player id is read as the empty string, so all such rows count as one player.
    const std::string player = row[0].value_or("");
    const std::int64_t id = DbInt(row[1]);
    const auto place = catalogue.find(id);
    if (place == catalogue.end()) {
      unknownPlayers[id].insert(player);
      continue;
    }
    // The first access creates the entry with 0, which is below any level number. Reports on
    // levels 3, 7 and 5 leave 7, whatever order the rows come in.
    int& number = furthest[place->second.world][player];
    number = std::max(number, place->second.number);
  }
  // The catalogue is ordered by level id, not by play, so it is turned round here and each world's
  // list is sorted by number before use.
  std::map<int, std::vector<std::pair<int, std::int64_t>>> worldLevels;  // world -> (number, id)
  for (const auto& [id, place] : catalogue) worldLevels[place.world].emplace_back(place.number, id);
  // Driven by the worlds that have reports: a catalogued world without one gets no section. The
  // map's order puts the worlds in ascending index.
  for (auto& [world, players] : furthest) {
    WorldFigures figuresOfWorld;
    figuresOfWorld.world = world;
    auto& levels = worldLevels[world];
    std::sort(levels.begin(), levels.end());
    for (const auto& [number, id] : levels) {
      WorldLevel level;
      level.number = number;
      level.levelID = id;
      // Each comparison adds 0 or 1. With players whose furthest levels are 3, 7 and 7, level 3
      // counts 3 and level 4 counts 2, so the figures can only fall or stay level along a world.
      for (const auto& [player, reached] : players) level.reached += reached >= number;
      if (const auto found = figures.find(id); found != figures.end()) {
        level.figures = *found->second;
        level.solvers = found->second->players;
      } else {
        // A level without statistics still gets its entry, so the funnel has a bar for each
        // catalogued level and shows no gaps.
        level.figures.levelID = id;
      }
      figuresOfWorld.levels.push_back(level);
    }
    dashboard.worlds.push_back(figuresOfWorld);
  }
  if (!unknownPlayers.empty()) {
    WorldFigures other;
    // The page tells this group by its negative index and labels its levels by id, since number
    // stays 0 here. It is added after the known worlds and so comes last on the page.
    other.world = -1;
    for (const auto& [id, players] : unknownPlayers) {
      WorldLevel level;
      level.levelID = id;
      level.reached = static_cast<std::int64_t>(players.size());
      if (const auto found = figures.find(id); found != figures.end()) {
        level.figures = *found->second;
        level.solvers = found->second->players;
      }
      other.levels.push_back(level);
    }
    dashboard.worlds.push_back(other);
  }
  for (const DbRow& row : rows[1]) {
    // Null and empty texts give the same key, so two rows of the query can meet in one entry;
    // adding instead of assigning keeps both counts.
    dashboard.adsPerDay[DbInt(row[0])][row[1].value_or("") + " " + row[2].value_or("")] +=
        DbInt(row[3]);
  }
  return true;
}

// ---- charts

namespace {

// The result fits both element text and quoted attribute values. Control characters, line breaks
// and tabs included, become question marks.
std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would
        // compare as negative and be replaced too.
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
  }
  return out;
}

// Writes fixed decimals, so 12.34 with one decimal gives 12.3. The decimal sign follows the C
// locale; SVG coordinates need the point, so a locale with a comma would break the charts.
std::string Number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Uses UTC to match the division by 86400 in the query: day 0 is 1970-01-01 and day 1 is
// 1970-01-02. Local time could shift the date by one.
std::string Day(std::int64_t day) {
  const std::time_t seconds = static_cast<std::time_t>(day * 86400);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return text;
}

// The value sets the height and the shown text is what gets printed, so counts can appear as whole
// numbers and medians with one decimal.
struct Bar {
  std::string label;  // under the bar
  std::string name;   // in its tooltip
  double value = 0;
  std::string shown;  // the value as written
};

// A bar chart: one bar per entry, its value above it. Every bar carries its label and value as
// data attributes and a tooltip, so the numbers can be read off the page as well as seen.
std::string BarChart(const std::string& id, const std::string& title,
                     const std::vector<Bar>& bars, const char* colour) {
  const int step = 28;
  // The minimum holds up to ten bars, as 40 + 28 * 10 is 320; an eleventh widens the drawing to
  // 348.
  const int width = std::max(320, 40 + step * static_cast<int>(bars.size()));
  const int height = 200;
  const int top = 24;
  const int base = 160;
  double most = 0;
  for (const Bar& bar : bars) most = std::max(most, bar.value);
  std::ostringstream svg;
  // The id and, further down, the colour go into the markup unescaped, so callers must pass plain
  // attribute text.
  svg << "<svg id=\"" << id << "\" class=\"chart\" viewBox=\"0 0 " << width << " " << height
      << "\" role=\"img\" aria-label=\"" << Escape(title) << "\">";
  svg << "<line x1=\"30\" y1=\"" << base << "\" x2=\"" << width - 6 << "\" y2=\"" << base
      << "\" class=\"axis\"/>";
  // With more than 20 bars the labels would run together, so every fifth is written, and the last
  // one too: 23 bars are labelled at positions 0, 5, 10, 15, 20 and 22.
  const int labelEvery = bars.size() > 20 ? 5 : 1;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const Bar& bar = bars[i];
    // The tallest bar fills the 136 units between base and top. With a maximum of 50, a value of
    // 25 is 68 tall and starts at y 92. If all values are 0 the guard avoids a division by zero.
    const double tall = most > 0 ? (base - top) * bar.value / most : 0;
    const int x = 34 + step * static_cast<int>(i);
    svg << "<g><rect class=\"bar\" data-label=\"" << Escape(bar.label) << "\" data-value=\""
        << Escape(bar.shown) << "\" x=\"" << x << "\" y=\"" << Number(base - tall, 1)
        << "\" width=\"" << step - 6 << "\" height=\"" << Number(tall, 1) << "\" fill=\""
        << colour << "\"><title>" << Escape(bar.name) << ": " << Escape(bar.shown)
        << "</title></rect>";
    svg << "<text class=\"value\" x=\"" << x + (step - 6) / 2 << "\" y=\""
        << Number(base - tall - 4, 1) << "\">" << Escape(bar.shown) << "</text>";
    if (i % labelEvery == 0 || i + 1 == bars.size()) {
      svg << "<text class=\"label\" x=\"" << x + (step - 6) / 2 << "\" y=\"" << base + 16
          << "\">" << Escape(bar.label) << "</text>";
    }
    svg << "</g>";
  }
  if (bars.empty()) svg << "<text class=\"label\" x=\"160\" y=\"100\">no data</text>";
  svg << "</svg>";
  return svg.str();
}

// Stacked bars, one per day, a segment per series.
std::string StackedChart(const std::string& id, const std::string& title,
                         const std::map<std::int64_t, std::map<std::string, std::int64_t>>& days,
                         const std::vector<std::string>& series) {
  // Colours are picked by series index modulo eight, in the bars and in the legend alike, so the
  // two agree; a ninth series shares the first one's colour.
  static constexpr const char* kColours[] = {"#2f7ed8", "#8bbc21", "#f28f43", "#910000",
                                             "#1aadce", "#492970", "#77a1e5", "#c42525"};
  const int step = 40;
  const int width = std::max(320, 40 + step * static_cast<int>(days.size()));
  const int height = 220;
  const int top = 20;
  const int base = 170;
  std::int64_t most = 0;
  for (const auto& [day, counts] : days) {
    std::int64_t total = 0;
    // Segments are stacked, so the scale comes from the largest daily total, not the largest
    // single count. The total takes in each name of the day, so the series list must hold them all
    // for the stack to match it.
    for (const auto& [name, count] : counts) total += count;
    most = std::max(most, total);
  }
  std::ostringstream svg;
  svg << "<svg id=\"" << id << "\" class=\"chart\" viewBox=\"0 0 " << width << " " << height
      << "\" role=\"img\" aria-label=\"" << Escape(title) << "\">";
  svg << "<line x1=\"30\" y1=\"" << base << "\" x2=\"" << width - 6 << "\" y2=\"" << base
      << "\" class=\"axis\"/>";
  int column = 0;
  for (const auto& [day, counts] : days) {
    // Columns follow the days present in the map: a day without entries leaves no gap, and
    // neighbouring columns need not be consecutive days.
    const int x = 34 + step * column++;
    double y = base;
    // Walking the series instead of the day's own counts gives each name the same colour and
    // stacking order on all days.
    for (std::size_t s = 0; s < series.size(); ++s) {
      const auto found = counts.find(series[s]);
      if (found == counts.end() || found->second == 0) continue;
      const double tall = most > 0 ? (base - top) * static_cast<double>(found->second) /
                                         static_cast<double>(most)
                                   : 0;
      // SVG's y grows downwards, so y moves up to the segment's top before drawing. With a maximum
      // of 30, counts of 10 and 20 are 50 and 100 tall and start at y 120 and 20.
      y -= tall;
      svg << "<rect class=\"segment\" data-day=\"" << Day(day) << "\" data-series=\""
          << Escape(series[s]) << "\" data-value=\"" << found->second << "\" x=\"" << x
          << "\" y=\"" << Number(y, 1) << "\" width=\"" << step - 10 << "\" height=\""
          << Number(tall, 1) << "\" fill=\"" << kColours[s % std::size(kColours)]
          << "\"><title>" << Day(day) << " " << Escape(series[s]) << ": " << found->second
          << "</title></rect>";
    }
    // Cuts off the year: 2024-01-31 becomes 01-31.
    svg << "<text class=\"label\" x=\"" << x + (step - 10) / 2 << "\" y=\"" << base + 16
        << "\">" << Day(day).substr(5) << "</text>";
  }
  if (days.empty()) svg << "<text class=\"label\" x=\"160\" y=\"100\">no data</text>";
  svg << "</svg><p class=\"legend\">";
  for (std::size_t s = 0; s < series.size(); ++s) {
    svg << "<span><i style=\"background:" << kColours[s % std::size(kColours)] << "\"></i>"
        << Escape(series[s]) << "</span> ";
  }
  svg << "</p>";
  return svg.str();
}

std::string WorldName(int world) {
  if (world < 0) return "Levels not in the catalogue";
  if (world == 5) return "Test world";
  return "World " + std::to_string(world + 1) + " of the order";
}

constexpr const char* kStyle =
    "body{font-family:system-ui,sans-serif;margin:0 auto;padding:12px;max-width:960px;"
    "color:#1d2733;background:#f6f7f9}"
    "h1{font-size:1.4em}h2{font-size:1.15em;margin-top:1.6em}"
    "figure{margin:12px 0;background:#fff;border-radius:8px;padding:8px}"
    "figcaption{font-weight:600;margin-bottom:4px}"
    ".chart{width:100%;height:auto;display:block}"
    ".axis{stroke:#8a96a3;stroke-width:1}"
    ".value{font-size:9px;text-anchor:middle;fill:#1d2733}"
    ".label{font-size:9px;text-anchor:middle;fill:#5b6773}"
    ".scroll{overflow-x:auto}"
    "table{border-collapse:collapse;background:#fff;font-size:.9em;min-width:100%}"
    "th,td{padding:4px 8px;border-bottom:1px solid #e3e6ea;text-align:right;white-space:nowrap}"
    "th:first-child,td:first-child{text-align:left}"
    ".legend span{margin-right:10px;font-size:.85em}"
    ".legend i{display:inline-block;width:10px;height:10px;margin-right:4px}"
    ".summary{display:flex;flex-wrap:wrap;gap:8px}"
    ".summary div{background:#fff;border-radius:8px;padding:8px 12px}"
    ".summary b{display:block;font-size:1.3em}";

}  // namespace

// ---- page

std::string DashboardHtml(const Dashboard& dashboard, std::int64_t generated) {
  std::ostringstream page;
  const std::time_t now = static_cast<std::time_t>(generated);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M UTC", &tm);
  page << "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
       << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
       << "<title>Trail Maze: players</title><style>" << kStyle << "</style></head><body>"
       << "<h1>Trail Maze: players</h1><p>As of " << stamp << ".</p><div class=\"summary\">";
  std::int64_t reports = 0;
  for (const auto& [path, rows] : dashboard.stats.reports) reports += rows;
  std::int64_t events = 0;
  for (const auto& [name, count] : dashboard.stats.events) events += count;
  page << "<div id=\"users\">Users<b>" << dashboard.stats.users << "</b></div>"
       << "<div id=\"reports\">Reports<b>" << reports << "</b></div>"
       << "<div id=\"events\">Events<b>" << events << "</b></div></div>";

  int index = 0;
  for (const WorldFigures& world : dashboard.worlds) {
    // Numbers the section by its position on the page, not by world: if only the third world has
    // reports, its id is world1. The data-world attribute carries the world's own number, and 0
    // for the unknown group.
    ++index;
    const std::string id = "world" + std::to_string(index);
    const bool known = world.world >= 0;
    page << "<section class=\"world\" id=\"" << id << "\" data-world=\"" << world.world + 1
         << "\"><h2>" << WorldName(world.world) << "</h2>";
    std::vector<Bar> funnel;
    std::vector<Bar> seconds;
    for (const WorldLevel& level : world.levels) {
      const std::string label =
          known ? std::to_string(level.number) : std::to_string(level.levelID);
      const std::string name = known ? "Level " + label : "Level id " + label;
      funnel.push_back({label, name, static_cast<double>(level.reached),
                        std::to_string(level.reached)});
      // Levels without a median are left out of this chart, as a bar of height 0 would read as a
      // real time. The table below still lists them, with a dash.
      if (level.figures.medianSeconds) {
        seconds.push_back({label, name, *level.figures.medianSeconds,
                           Number(*level.figures.medianSeconds, 1)});
      }
    }
    page << "<figure><figcaption>Players who reached each level</figcaption>"
         << BarChart(id + "-funnel", "players who reached each level", funnel, "#2f7ed8")
         << "</figure><figure><figcaption>Median seconds to solve</figcaption>"
         << BarChart(id + "-seconds", "median seconds to solve", seconds, "#8bbc21")
         << "</figure>";
    page << "<div class=\"scroll\"><table id=\"" << id << "-table\"><thead><tr><th>Level</th>"
         << "<th>id</th><th>reached</th><th>solved</th><th>median s</th><th>hints</th>"
         << "<th>hint players</th><th>ratings</th><th>mean rating</th></tr></thead><tbody>";
    for (const WorldLevel& level : world.levels) {
      page << "<tr><td>" << (known ? std::to_string(level.number) : "-") << "</td><td>"
           << level.levelID << "</td><td>" << level.reached << "</td><td>" << level.solvers
           << "</td><td>"
           << (level.figures.medianSeconds ? Number(*level.figures.medianSeconds, 1) : "-")
           << "</td><td>" << level.figures.hints << "</td><td>" << level.figures.hintPlayers
           << "</td><td>" << level.figures.ratings << "</td><td>"
           << (level.figures.meanDifficulty ? Number(*level.figures.meanDifficulty, 1) : "-")
           << "</td></tr>";
    }
    page << "</tbody></table></div></section>";
  }
  if (dashboard.worlds.empty()) page << "<p>No level reports yet.</p>";

  // The set removes duplicates and sorts the names. Colours follow this order, so a new name can
  // shift the colours of those after it.
  std::set<std::string> names;
  for (const auto& [day, counts] : dashboard.adsPerDay) {
    for (const auto& [name, count] : counts) names.insert(name);
  }
  const std::vector<std::string> series(names.begin(), names.end());
  page << "<section id=\"ads\"><h2>Ad actions per day</h2><figure><figcaption>Ad actions per "
          "day</figcaption>"
       << StackedChart("ads-chart", "ad actions per day", dashboard.adsPerDay, series)
       << "</figure></section></body></html>\n";
  return page.str();
}

}  // namespace server
