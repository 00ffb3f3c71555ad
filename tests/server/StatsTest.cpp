// `trailmaze-server stats` over a database of known reports: the counts per report and event,
// and per level the players who solved it, their median seconds, hint use and ratings.
#include <cstdio>
#include <string>

#include "app/server/ServerStats.h"
#include "server/ServerFixture.h"

namespace {

using servertest::ServerTest;

// Runs a shell command and returns what it wrote to standard output and standard error together.
// `status` becomes the exit code, or -1 if the command did not exit normally; if the pipe cannot
// be opened, it keeps the caller's value.
std::string RunCommand(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  // Called only once the output is read to its end, so the command is not cut off while still
  // writing; `pclose` then waits for it and yields its wait status.
  status = pclose(pipe);
  status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

using servertest::kServer;

// Builds its database by sending real reports to the fixture's server, so the statistics are read
// from rows as the server writes them.
class StatsTest : public ServerTest {
 protected:
  void Report(const std::string& path, const std::string& body) {
    const auto reply = PostForm("/api/" + path, body);
    // A failed assertion leaves only this helper; the caller goes on with its next report.
    ASSERT_TRUE(reply && reply->status == 200) << path << " " << body;
  }
  void Fill() {
    Report("user/hit", "lang=English&hash=&userID=&version=1&platform=IPhonePlayer");
    // The strings start with the value of `userID`, which the prefix below leaves open. Level
    // 10035 gets 12, 20 and 15 seconds from two players, so its median is 15 over all solves; the
    // best time per player would give 16. Level 10036 has 10 and 13, whose middle is 11.5.
    for (const char* solve : {"A&levelID=10035&second=12", "B&levelID=10035&second=20",
                              "A&levelID=10035&second=15", "A&levelID=10036&second=10",
                              "C&levelID=10036&second=13"}) {
      Report("user/level/second", std::string("hash=h&userID=") + solve);
    }
    // Player A takes two hints on 10035, which separates hints (3) from hint players (2). Level
    // 10040 has a hint but no solve, and must still get a line of its own.
    for (const char* hint : {"A&levelID=10035", "A&levelID=10035", "B&levelID=10035",
                             "C&levelID=10040"}) {
      Report("user/hint/used", std::string("hash=h&userID=") + hint);
    }
    // Ratings of 3 and 4 give a mean of 3.5, which would show if it were rounded to a whole
    // number.
    for (const char* rating : {"A&levelID=10036&difficulty=3", "C&levelID=10036&difficulty=4"}) {
      Report("level/test/update/difficulty", std::string("hash=h&userID=") + rating);
    }
    const auto events = PostJson("/events", R"({"events":[{"name":"Level","params":{"Second":12}},
        {"name":"level_passed"},{"name":"Level","params":{"Second":20}}]})");
    ASSERT_TRUE(events && events->status == 200);
  }
};

TEST_P(StatsTest, TheFiguresOfAKnownDatabase) {
  Fill();
  server::ServerStats stats;
  std::string error;
  ASSERT_TRUE(server::ReadStats(where, stats, error)) << error;
  EXPECT_EQ(server::StatsTable(stats),
            "Reports\n"
            "  user/hit                                1\n"
            "  user/systeminfo                         0\n"
            "  user/deviceID                           0\n"
            "  user/level/second                       5\n"
            "  user/hint/used                          4\n"
            "  level/test/update/difficulty            2\n"
            "  user/ad/action                          0\n"
            "  user/log                                0\n"
            "Users                                     1\n"
            "Events\n"
            "  Level                                   2\n"
            "  level_passed                            1\n"
            "Levels\n"
            "  level id  solved  players  median s  hints  hint players  ratings  mean rating\n"
            "     10035       3        2      15.0      3             2        0            -\n"
            "     10036       2        2      11.5      0             0        2          3.5\n"
            "     10040       0        0         -      1             1        0            -\n");
  const std::string json =
      R"({"reports":{"user/hit":1,"user/systeminfo":0,"user/deviceID":0,"user/level/second":5,)"
      R"("user/hint/used":4,"level/test/update/difficulty":2,"user/ad/action":0,"user/log":0},)"
      R"("users":1,"events":{"Level":2,"level_passed":1},"levels":[)"
      R"({"levelID":10035,"solves":3,"players":2,"medianSeconds":15.0,"hints":3,)"
      R"("hintPlayers":2,"ratings":0,"meanDifficulty":null},)"
      R"({"levelID":10036,"solves":2,"players":2,"medianSeconds":11.5,"hints":0,)"
      R"("hintPlayers":0,"ratings":2,"meanDifficulty":3.5},)"
      R"({"levelID":10040,"solves":0,"players":0,"medianSeconds":null,"hints":1,)"
      R"("hintPlayers":1,"ratings":0,"meanDifficulty":null}]})"
      "\n";
  EXPECT_EQ(server::StatsJson(stats), json);

  // The executable prints the same, also while the server still runs and holds the database.
  int status = -1;
  const std::string source =
      GetParam() == servertest::StoreKind::Sqlite ? " --data " + dataDir.string() : " --db '" + where + "'";
  EXPECT_EQ(RunCommand(kServer + " stats" + source + " --json", status), json);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(RunCommand(kServer + " stats" + source, status),
            server::StatsTable(stats));
  EXPECT_EQ(status, 0);
}

TEST_P(StatsTest, AnEmptyDatabaseHasZerosAndNoLevels) {
  server::ServerStats stats;
  std::string error;
  ASSERT_TRUE(server::ReadStats(where, stats, error)) << error;
  EXPECT_EQ(stats.reports.size(), server::Reports().size());
  for (const auto& [path, rows] : stats.reports) EXPECT_EQ(rows, 0) << path;
  EXPECT_TRUE(stats.events.empty());
  EXPECT_TRUE(stats.levels.empty());
  EXPECT_NE(server::StatsTable(stats).find("Levels\n  (none)\n"), std::string::npos);
}

// A plain `TEST` without the server fixture, because a running server would create the very
// database that has to be missing here.
TEST(ServerStatsFile, AMissingOrForeignDatabaseIsAClearErrorNotACrash) {
  const auto dir = servertest::FreshDataDir();
  int status = -1;
  // The fresh folder exists but is empty, so it is the database that is missing, not the folder.
  const std::string missing = RunCommand(kServer + " stats --data " + dir.string(), status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(missing.find("no database at"), std::string::npos) << missing;

  // Now a file does stand at the database's path, but it holds plain text; opening it has to fail
  // with a message different from the one for a missing file.
  servertest::WriteFile(server::DatabaseFile(dir), "this is not a database, only text");
  const std::string foreign =
      RunCommand(kServer + " stats --data " + dir.string() + " --json", status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(foreign.find("is not a database of this server"), std::string::npos) << foreign;
}

INSTANTIATE_TEST_SUITE_P(Stores, StatsTest,
                         ::testing::Values(servertest::StoreKind::Sqlite,
                                           servertest::StoreKind::Postgres),
                         servertest::StoreName);

}  // namespace
