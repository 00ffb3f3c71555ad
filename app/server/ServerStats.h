// `trailmaze-server stats`: what the database holds, as a level designer reads it: rows per
// report, events per name, and per level id how many players solved it, their median seconds
// and their hint use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server {

struct LevelStats {
  std::int64_t levelID = 0;
  std::int64_t solves = 0;   // level-seconds reports
  std::int64_t players = 0;  // distinct userIDs among them (an empty userID counts as one)
  std::optional<double> medianSeconds;  // of all solves; the mean of the middle two when even
  std::int64_t hints = 0;               // hint reports
  std::int64_t hintPlayers = 0;         // distinct userIDs among them
  std::int64_t ratings = 0;             // difficulty ratings
  std::optional<double> meanDifficulty;
};

struct ServerStats {
  std::vector<std::pair<std::string, std::int64_t>> reports;  // every report path, in order
  std::int64_t users = 0;                                     // handed out by the user hit
  std::vector<std::pair<std::string, std::int64_t>> events;   // by name, alphabetical
  std::vector<LevelStats> levels;                             // by level id
};

class ServerStore;

// False, with the reason in `error`, when the database is missing or not one of ours.
// `database`: a SQLite file or a postgresql:// address.
bool ReadStats(const std::string& database, ServerStats& stats, std::string& error);
bool ReadStats(ServerStore& store, ServerStats& stats, std::string& error);

std::string StatsTable(const ServerStats& stats);
std::string StatsJson(const ServerStats& stats);

}  // namespace server
