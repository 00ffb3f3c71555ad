// The game executable reads the settings file --settings names before it starts, and a file it
// cannot use costs one line, not the run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the real game executable for one headless frame through a shell and checks its exit code
// and printed text. RunGame collects both into a GameRun, and CountOf then counts the expected
// message in the output. An exit of -1 means the process could not be started or did not end
// normally.
struct GameRun {
  int exit = -1;
  std::string output;  // standard output and error together
};

// The arguments go into the shell command as they are, so callers quote their paths. popen
// captures standard output only, hence the 2>&1.
GameRun RunGame(const std::string& arguments) {
  const std::string command = std::string("'") + TRAILMAZE_BINARY_DIR +
                              "/trailmaze' --headless --frames 1 " + arguments + " 2>&1";
  GameRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  // pclose waits for the process and returns a wait status, which must be unpacked to get the exit
  // code.
  const int status = ::pclose(pipe);
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  // Moves on by one character, so overlapping matches count too.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

TEST(SettingsOption, TheGameReadsTheFileGivenAndLogsOnlyWhatItCannotUse) {
  if (!fs::exists(fs::path(TRAILMAZE_BINARY_DIR) / "trailmaze")) {
    GTEST_SKIP() << "the game executable is not built";
  }
  const fs::path dir = fs::path(TRAILMAZE_BINARY_DIR) / "test-net-settings-option";
  fs::create_directories(dir);
  const fs::path good = dir / "good.json";
  const fs::path bad = dir / "bad.json";
  std::ofstream(good) << R"({"adProvider": "none", "backendUrl": ""})";
  std::ofstream(bad) << R"({"adProvider": "none", "adAppKey": "123"})";
  struct Case {
    std::string arguments;
    int exit;
    const char* lineHas;  // the one settings line wanted, or "" for none
  };
  // Unusable files still exit with 0; only the empty file name, passed as '', is a usage error
  // with code 2.
  const Case cases[] = {
      {"--settings '" + good.string() + "'", 0, ""},
      {"--settings '" + bad.string() + "'", 0, "\"adAppKey\" must be 48 hexadecimal digits"},
      {"--settings '" + (dir / "missing.json").string() + "'", 0, "no such file"},
      {"--settings ''", 2, "--settings needs a file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const GameRun run = RunGame(c.arguments);
    EXPECT_EQ(run.exit, c.exit) << run.output;
    if (c.lineHas[0] == '\0') {
      EXPECT_EQ(CountOf(run.output, "Settings:"), 0) << run.output;
    } else {
      EXPECT_EQ(CountOf(run.output, c.lineHas), 1) << run.output;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
