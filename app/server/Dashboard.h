// The operator's dashboard: per world and level, the players who reached it and who solved it,
// their median seconds, hint use and difficulty ratings, the funnel of players reaching each
// level, and the ad actions per day; one HTML page with charts drawn here as SVG, no script,
// readable on a phone. Served at GET /dashboard and written by `stats --html FILE`.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/server/ServerStats.h"

namespace server {

class ServerStore;

// Where each remote level id sits in play: world order index (0 to 5, 5 the test world) and
// its level number in that world (1 to N).
struct LevelPlace {
  int world = 0;
  int number = 0;
};
using LevelCatalogue = std::map<std::int64_t, LevelPlace>;

// The catalogue of a level text ({"w1":[{"i":35,...},...],...,"w6":[...]}); an unreadable text
// adds nothing. Later texts do not move a level an earlier one placed.
void AddLevelText(const std::string& text, LevelCatalogue& catalogue);

struct WorldLevel {
  int number = 0;
  std::int64_t levelID = 0;
  std::int64_t reached = 0;  // players with a report on this level or a later one of the world
  std::int64_t solvers = 0;  // players who solved it
  LevelStats figures;
};

struct WorldFigures {
  int world = 0;  // order index; -1 for levels the catalogue does not know
  std::vector<WorldLevel> levels;  // by level number (by id for unknown levels)
};

struct Dashboard {
  ServerStats stats;
  std::vector<WorldFigures> worlds;
  // Per day (days since 1970-01-01, UTC), per "adType action", the ad actions reported.
  std::map<std::int64_t, std::map<std::string, std::int64_t>> adsPerDay;
};

bool ReadDashboard(ServerStore& store, const LevelCatalogue& catalogue, Dashboard& dashboard,
                   std::string& error);
// The whole page; `generated` is shown as its time (Unix seconds).
std::string DashboardHtml(const Dashboard& dashboard, std::int64_t generated);

}  // namespace server
