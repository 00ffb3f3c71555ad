// trailmaze-server: the game's backend, level server, remote configuration and analytics
// collector on one address, over a SQLite database; and `stats`, what that database holds.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/server/Dashboard.h"
#include "app/server/ReferenceServer.h"
#include "app/server/ServerStats.h"
#include "app/server/ServerStore.h"

namespace {

constexpr const char* kUsage =
    "usage: trailmaze-server --data DIR [--db postgresql://...] [--port P] [--host H]\n"
    "         [--threads N] [--connections N] [--rate-limit N] [--max-db-mb N]\n"
    "         [--keep-days N] [--admin-token T | --admin-token-file F]\n"
    "         [--request-timeout S] [--idle-timeout S] [--max-per-address N] [--trust-proxy]\n"
    "         [--quiet]\n"
    "       trailmaze-server stats (--data DIR | --db postgresql://...) [--json | --html FILE]\n"
    "Serves the game's backend (/api/...), the test level text (/level/json/test, from\n"
    "DIR/level_test.json), the remote configuration (/config, from DIR/config.json) and the\n"
    "analytics collector (/events) on one address; everything is stored in DIR/server.sqlite,\n"
    "or with --db in a PostgreSQL database that several server processes may share.\n"
    "--port 0 (the default) picks a free port; the first line printed names the address.\n";

// Returns the exit code so that main can report and leave in one statement; 2 marks a wrong
// command line, 1 a failure while running.
int BadArgument(const std::string& message) {
  std::cerr << "trailmaze-server: " << message << " (--help for usage)\n";
  return 2;
}

// The whole text must be one number: "80x" stops short of the end, and "+80" and "" do not parse.
// A number outside the range is still written to `value` (70000 with `high` 65535), so callers
// must not use it after false.
bool ParseNumber(std::string_view text, int low, int high, int& value) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() && value >= low && value <= high;
}

int WriteDashboard(const std::string& database, const std::filesystem::path& dataDir,
                   const std::string& file) {
  std::string error;
  const auto store = server::ServerStore::OpenForReading(database, error);
  server::Dashboard dashboard;
  // The null check comes first, so ReadDashboard never gets a missing store, and `error` holds the
  // reason of whichever step failed.
  if (!store || !server::ReadDashboard(*store, server::ReadCatalogue(dataDir), dashboard, error)) {
    std::cerr << "trailmaze-server: stats: " << error << '\n';
    return 1;
  }
  const std::string page = server::DashboardHtml(
      dashboard, std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count());
  // The players' figures are the operator's: the file is theirs alone.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // A failed open skips the write, and a short write counts as failure. The target was truncated
  // on opening, so its former contents are gone by then.
  const bool written = fd >= 0 && ::write(fd, page.data(), page.size()) ==
                                      static_cast<ssize_t>(page.size());
  if (fd >= 0) ::close(fd);
  if (!written) {
    std::cerr << "trailmaze-server: stats: cannot write " << file << '\n';
    return 1;
  }
  return 0;
}

// Nothing reaches standard output until the read has succeeded, so a script that consumes the JSON
// gets either a whole result or none, with the reason on standard error.
int Stats(const std::string& database, bool json) {
  server::ServerStats stats;
  std::string error;
  if (!server::ReadStats(database, stats, error)) {
    std::cerr << "trailmaze-server: stats: " << error << '\n';
    return 1;
  }
  std::cout << (json ? server::StatsJson(stats) : server::StatsTable(stats));
  return 0;
}

// The calling thread runs the server while a second one waits for a stop signal. The result is 1
// when opening fails or serving ends in failure, otherwise 0.
int Serve(server::ServerOptions options) {
  // SIGINT and SIGTERM are taken by a thread of their own, which stops the server between
  // requests; a signal handler could not do that safely. Blocked before any thread starts, so
  // every thread inherits the mask.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  signal(SIGPIPE, SIG_IGN);  // a client that hangs up mid-reply is no reason to end

  server::ReferenceServer reference(options);
  std::string error;
  if (!reference.Open(error)) {
    std::cerr << "trailmaze-server: " << error << '\n';
    return 1;
  }
  // The port is asked of the server after Open, since `--port 0` leaves the choice until then.
  // std::endl flushes, so a parent process reading a pipe sees the address at once.
  std::cout << "listening on " << options.host << ":" << reference.port() << std::endl;

  // The lambda holds references to `stops` and `reference`, so the thread must be joined before
  // this function returns.
  std::thread watcher([&] {
    int signal = 0;
    // sigwait takes a pending signal from the blocked set, so the process's default action, which
    // would end it at once, does not run.
    sigwait(&stops, &signal);
    reference.Stop();
  });
  const bool served = reference.Serve();
  // Serve may also end on its own (the socket failed): wake the watcher so it can be joined.
  pthread_kill(watcher.native_handle(), SIGTERM);
  // When Serve ended on its own, the woken watcher still calls Stop, so Stop has to cope with a
  // server that is no longer serving.
  watcher.join();
  std::cout << "stopped" << std::endl;
  return served ? 0 : 1;
}

}  // namespace

// Arguments are checked from left to right and the first bad one ends the program, before any
// database or socket is opened. A repeated option overrides its earlier value.
int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  bool stats = false;
  bool json = false;
  std::string html;
  bool haveData = false;
  server::ServerOptions options;
  // The word counts only in first place. Taking it out leaves the loop below with options alone,
  // and `stats` then decides which of them are accepted.
  if (!args.empty() && args.front() == "stats") {
    stats = true;
    args.erase(args.begin());
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // An option that needs a value but stands last matches no branch and ends in the final else.
    // The value itself is not inspected here, so `--html --json` writes to a file named "--json".
    const bool hasValue = i + 1 < args.size();
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--json" && stats) {
      json = true;
    } else if (arg == "--html" && stats && hasValue) {
      html = std::string(args[++i]);
    } else if (arg == "--trust-proxy" && !stats) {
      options.trustProxy = true;
    } else if (arg == "--admin-token" && hasValue && !stats) {
      options.adminToken = std::string(args[++i]);
      if (options.adminToken.size() < 16) {
        return BadArgument("--admin-token needs at least 16 characters");
      }
    } else if (arg == "--admin-token-file" && hasValue && !stats) {
      std::ifstream in{std::string(args[++i])};
      // Only the first line is read, and trailing carriage returns and spaces are cut, so a file
      // with Windows line endings gives the same token as one without.
      std::getline(in, options.adminToken);
      while (!options.adminToken.empty() &&
             (options.adminToken.back() == '\r' || options.adminToken.back() == ' ')) {
        options.adminToken.pop_back();
      }
      // A missing or empty file makes getline fail. A blank first line does not, and is caught by
      // the length check below instead.
      if (!in && options.adminToken.empty()) {
        return BadArgument("cannot read a token from '" + std::string(args[i]) + "'");
      }
      if (options.adminToken.size() < 16) {
        return BadArgument("the token of '" + std::string(args[i]) +
                           "' needs at least 16 characters");
      }
    } else if ((arg == "--request-timeout" || arg == "--idle-timeout") && hasValue && !stats) {
      // Both timeouts share this branch; the conditional further down picks which option field is
      // assigned, and the message names the option given.
      int seconds = 0;
      if (!ParseNumber(args[++i], 1, 3600, seconds)) {
        return BadArgument(std::string(arg) + " takes seconds from 1 to 3600, not '" +
                           std::string(args[i]) + "'");
      }
      (arg == "--request-timeout" ? options.requestTimeout : options.idleTimeout) =
          std::chrono::seconds(seconds);
    } else if (arg == "--max-per-address" && hasValue && !stats) {
      int cap = 0;
      if (!ParseNumber(args[++i], 0, 100000, cap)) {
        return BadArgument("--max-per-address takes a number from 0 to 100000, not '" +
                           std::string(args[i]) + "'");
      }
      options.maxPerAddress = static_cast<std::size_t>(cap);
    } else if (arg == "--quiet" && !stats) {
      options.quiet = true;
    } else if (arg == "--data" && hasValue) {
      options.dataDir = std::string(args[++i]);
      // An empty `--data ""` counts as not given, so the checks after the loop refuse it when a
      // folder is needed.
      haveData = !options.dataDir.empty();
    } else if (arg == "--host" && hasValue && !stats) {
      options.host = std::string(args[++i]);
    } else if (arg == "--port" && hasValue && !stats) {
      if (!ParseNumber(args[++i], 0, 65535, options.port)) {
        return BadArgument("--port takes a number from 0 to 65535, not '" +
                           std::string(args[i]) + "'");
      }
    } else if (arg == "--db" && hasValue) {
      options.database = std::string(args[++i]);
      // Checked here because ServerStore takes an address that is not PostgreSQL's for a SQLite
      // file name, so a mistyped one would be used as a path.
      if (!server::ServerStore::IsPostgresAddress(options.database)) {
        return BadArgument("--db takes a postgresql:// address, not '" + options.database + "'");
      }
    } else if ((arg == "--connections" || arg == "--rate-limit" || arg == "--max-db-mb" ||
                arg == "--keep-days") &&
               hasValue && !stats) {
      int value = 0;
      // The pool needs at least one connection, while 0 is valid for the other three and turns
      // that limit off.
      const int low = arg == "--connections" ? 1 : 0;
      if (!ParseNumber(args[++i], low, 1000000, value)) {
        return BadArgument(std::string(arg) + " takes a number from " + std::to_string(low) +
                           " to 1000000, not '" + std::string(args[i]) + "'");
      }
      if (arg == "--connections") options.connections = static_cast<std::size_t>(value);
      if (arg == "--rate-limit") options.limits.itemsPerMinute = value;
      // Megabytes become bytes by a shift of 20: 512 gives 536870912. The value is widened first,
      // since the largest one allowed, 1000000, gives 1048576000000, which does not fit an int.
      if (arg == "--max-db-mb") options.limits.maxBytes = static_cast<long long>(value) << 20;
      if (arg == "--keep-days") options.limits.keepDays = value;
    } else if (arg == "--threads" && hasValue && !stats) {
      int threads = 0;
      if (!ParseNumber(args[++i], 1, 1024, threads)) {
        return BadArgument("--threads takes a number from 1 to 1024, not '" +
                           std::string(args[i]) + "'");
      }
      options.threads = static_cast<std::size_t>(threads);
    } else {
      // Options of the other mode end here too, such as `--port` after `stats` or `--json` without
      // it.
      return BadArgument("unknown or incomplete argument '" + std::string(arg) + "'");
    }
  }
  if (stats) {
    // Either source is enough for `stats`; when both are given, the `--db` address is the one
    // read.
    if (!haveData && options.database.empty()) return BadArgument("--data DIR or --db is needed");
    const std::string database =
        options.database.empty() ? server::DatabaseFile(options.dataDir).string()
                                 : options.database;
    // `--html` takes precedence over `--json`. The data folder is passed on even with `--db`,
    // because the dashboard's catalogue is read from it.
    if (!html.empty()) return WriteDashboard(database, options.dataDir, html);
    return Stats(database, json);
  }
  // Serving needs the folder even with `--db`, which replaces only the SQLite file: the level text
  // and remote configuration still come from there.
  if (!haveData) return BadArgument("--data DIR is needed");
  return Serve(options);
}
