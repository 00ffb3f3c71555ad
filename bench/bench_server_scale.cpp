// The reference server at scale, on 127.0.0.1 only, in one run:
//   1. 4 server processes sharing one PostgreSQL database, 200 clients spread over them;
//   2. 1 server process on SQLite, the same 200 clients;
//   3. the PostgreSQL setup again while one server process is killed with SIGKILL every 3 s
//      (and started again on its port) and the database is restarted once mid-load.
// Each client sends level-seconds reports on a kept-alive connection, each report its own
// (userID, levelID) pair, and never sends one again: afterwards every acknowledged report must
// be in the database exactly once and no report twice, or the run fails. Prints reports per
// second for each phase, the acknowledged, lost and duplicated counts, and the refusals.
// The PostgreSQL cluster is a throwaway one in the build tree (tests/server/pg-cluster.sh),
// syncing to disk as a production one does.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "app/server/PostgresConnection.h"
#include "app/server/ServerStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 200;
constexpr int kProcesses = 4;

// These constants are initialized in the order they are written, so kBuild must stay above the
// paths made from it.
const fs::path kBuild = TRAILMAZE_BINARY_DIR;
const fs::path kServer = kBuild / "app" / "server" / "trailmaze-server";
const fs::path kClusterScript = fs::path(TRAILMAZE_SOURCE_DIR) / "tests" / "server" / "pg-cluster.sh";
const fs::path kCluster = kBuild / "bench-postgres";

// True only when the command ran and exited with status 0.
bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// The host parameter is a directory, which makes the PostgreSQL client connect through the Unix
// socket there instead of over TCP.
std::string Address(const std::string& database) {
  return "postgresql:///" + database + "?host=" + kCluster.string() + "&user=postgres";
}

// One server process; its port is kept, so a killed one comes back where its clients are.
struct Process {
  std::vector<std::string> args;
  pid_t pid = -1;
  // Zero until the first Start, which stores the port the server announces; later starts pass that
  // port back.
  int port = 0;

  // Forks the server with its standard output on a pipe and blocks until the first line arrives or
  // the pipe closes. True therefore means that the process has announced its port.
  bool Start() {
    int out[2];
    if (pipe(out) != 0) return false;
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--port", std::to_string(port), "--quiet"});
    pid = fork();
    if (pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      // The child keeps only its standard output as the writing end, so the pipe closes when the
      // process ends.
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv{const_cast<char*>(kServer.c_str())};
      for (auto& arg : all) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(kServer.c_str(), argv.data());
      // Reached only if execv failed. _exit skips the exit handlers and buffered output copied
      // from the parent, which then reads an end of file and reports a failed start.
      _exit(127);
    }
    // With this end left open in the parent, fgets would wait forever on a child that died without
    // printing.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char line[256] = {};
    const bool started = fgets(line, sizeof line, lines) != nullptr;
    fclose(lines);
    const std::string text = line;
    // The last colon is the one before the port, whatever the address looks like: a line ending in
    // ":41234" gives 41234.
    const auto colon = text.rfind(':');
    if (!started || text.rfind("listening on", 0) != 0 || colon == std::string::npos) {
      // Also reaps a child that has already exited. After a failed fork pid is -1 and Kill does
      // nothing.
      Kill();
      return false;
    }
    port = std::stoi(text.substr(colon + 1));
    return true;
  }
  // SIGKILL cannot be caught, so the server gets no chance to finish its work. The wait makes sure
  // the process is gone before its port is used again. The guard matters because kill with pid -1
  // would signal every process it may reach.
  void Kill() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  void Stop() {
    if (pid <= 0) return;
    // Unlike SIGKILL, SIGTERM can be handled, so the server may shut down in its own way before
    // the wait returns.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

struct Phase {
  long long acknowledged = 0;
  long long refused = 0;  // answered, but not 200 (503 while the database was away)
  long long failed = 0;   // no answer: the process was killed, or the connection broke
  double seconds = 0;
  // Acknowledged reports missing from the database, or -1 when the database could not be read.
  long long lost = 0;
  // Rows beyond the first for the same report.
  long long duplicated = 0;
  // Stored reports whose client saw no 200, for instance because the connection broke before the
  // answer arrived. They do not fail the run.
  long long storedUnacknowledged = 0;
};

// 200 clients for `duration`, client c on process c % ports; `chaos` runs beside them.
Phase Load(const std::string& tag, const std::vector<int>& ports, const std::string& database,
           std::chrono::seconds duration, const std::function<void(std::atomic<bool>&)>& chaos) {
  Phase phase;
  // Each client thread appends only to its own inner vector, and the vectors are read after the
  // joins, so no lock is needed.
  std::vector<std::vector<int>> acked(kClients);
  std::atomic<bool> done{false};
  std::atomic<long long> refused{0};
  std::atomic<long long> failed{0};
  std::vector<std::thread> clients;
  const auto start = Clock::now();
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      // With four ports, client 5 goes to ports[1] and each process gets 50 clients; with one port
      // all 200 share it.
      const int port = ports[static_cast<std::size_t>(c) % ports.size()];
      auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
      client->set_keep_alive(true);
      client->set_tcp_nodelay(true);
      client->set_connection_timeout(2);
      client->set_read_timeout(10);
      // The index moves on after a failure too. An unanswered report may still have been stored,
      // so sending it again could create a duplicate that is not the server's doing.
      for (int i = 0; !done; ++i) {
        // The tag keeps phases apart in a shared database: client 7 is "pg7" in one and "chaos7"
        // in another. No tag may be the beginning of another one used on the same database, or the
        // LIKE below would mix their rows.
        const std::string body = "hash=bench&userID=" + tag + std::to_string(c) +
                                 "&levelID=" + std::to_string(i) + "&second=" +
                                 std::to_string(i % 300);
        const auto reply =
            client->Post("/api/user/level/second", body, "application/x-www-form-urlencoded");
        if (reply && reply->status == 200) {
          acked[static_cast<std::size_t>(c)].push_back(i);
        } else if (reply) {
          ++refused;
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } else {
          ++failed;
          // The process went away: a new connection, a moment later.
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          client = std::make_unique<httplib::Client>("127.0.0.1", port);
          client->set_keep_alive(true);
          client->set_tcp_nodelay(true);
          client->set_connection_timeout(2);
          client->set_read_timeout(10);
        }
      }
    });
  }
  // The thread is started even without chaos, when it ends at once, so the join below needs no
  // condition.
  std::thread disorder([&] { if (chaos) chaos(done); });
  std::this_thread::sleep_for(duration);
  done = true;
  for (auto& client : clients) client.join();
  disorder.join();
  // Taken after the joins, so it also covers requests still in flight when done was set and the
  // end of the chaos thread.
  phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  phase.refused = refused;
  phase.failed = failed;

  std::string error;
  const auto store = server::ServerStore::OpenForReading(database, error);
  std::vector<std::vector<server::DbRow>> rows;
  if (!store || !store->ReadAll({"SELECT \"userID\", \"levelID\", COUNT(*) FROM level_seconds "
                                 "WHERE \"userID\" LIKE '" + tag + "%' GROUP BY \"userID\", "
                                 "\"levelID\""},
                                rows, error)) {
    std::fprintf(stderr, "cannot read the reports: %s\n", error.c_str());
    // Any value other than zero fails the run, so an unreadable database cannot pass as one with
    // nothing lost.
    phase.lost = -1;
    return phase;
  }
  std::map<std::pair<std::string, long long>, long long> stored;
  for (const auto& row : rows[0]) {
    stored[{row[0].value_or(""), std::stoll(row[1].value_or("0"))}] = std::stoll(row[2].value_or("0"));
  }
  // A report stored three times adds 2, and one stored once adds nothing.
  for (const auto& [key, count] : stored) phase.duplicated += count > 1 ? count - 1 : 0;
  long long found = 0;
  for (int c = 0; c < kClients; ++c) {
    for (const int i : acked[static_cast<std::size_t>(c)]) {
      ++phase.acknowledged;
      if (stored.count({tag + std::to_string(c), i})) {
        ++found;
      } else {
        ++phase.lost;
      }
    }
  }
  // The map has one entry per distinct report, so duplicates do not count here: 1000 entries with
  // 990 of them acknowledged leave 10.
  phase.storedUnacknowledged = static_cast<long long>(stored.size()) - found;
  return phase;
}

void Print(const char* name, const Phase& phase) {
  std::printf("%-44s %8.0f reports/s  acknowledged %lld  lost %lld  duplicated %lld  "
              "refused %lld  unanswered %lld  stored unacknowledged %lld\n",
              name, static_cast<double>(phase.acknowledged) / phase.seconds, phase.acknowledged,
              phase.lost, phase.duplicated, phase.refused, phase.failed,
              phase.storedUnacknowledged);
}

void BM_ServerAtScale(benchmark::State& state) {
  for (auto _ : state) {
    if (!Shell("bash " + kClusterScript.string() + " start " + kCluster.string() +
               " durable >/dev/null")) {
      state.SkipWithError("the PostgreSQL cluster did not start (postgresql installed?)");
      return;
    }
    {
      // The scope ends the administrative connection before the server processes start.
      std::string error;
      auto admin = server::PostgresConnection::Open(Address("postgres"), error);
      if (!admin || admin->Exec("CREATE DATABASE bench", error) != server::DbStatus::Ok) {
        state.SkipWithError(("cannot make the database: " + error).c_str());
        return;
      }
    }
    const std::string database = Address("bench");
    const fs::path sqliteDir = kBuild / "bench-sqlite";
    fs::remove_all(sqliteDir);

    std::vector<Process> processes(kProcesses);
    std::vector<int> ports;
    bool ok = true;
    for (Process& process : processes) {
      process.args = {"--data", (kBuild / "bench-data").string(), "--db", database,
                      "--connections", "16", "--max-per-address", "0"};
      // After one failed start the rest are not tried. Their ports are still pushed, but the list
      // goes unused because the run ends below.
      ok = ok && process.Start();
      ports.push_back(process.port);
    }
    Process sqlite;
    sqlite.args = {"--data", sqliteDir.string(), "--max-per-address", "0"};
    ok = ok && sqlite.Start();
    if (!ok) {
      state.SkipWithError("a server process did not start");
      // Kill does nothing for a process that never started, so all of them can go through it.
      for (Process& process : processes) process.Kill();
      sqlite.Kill();
      return;
    }

    const Phase postgres = Load("pg", ports, database, std::chrono::seconds(10), nullptr);
    // The phases run one after another; the PostgreSQL processes stay up but get no reports from
    // this one.
    const Phase lite = Load("lite", {sqlite.port}, server::DatabaseFile(sqliteDir).string(),
                            std::chrono::seconds(10), nullptr);
    sqlite.Stop();

    std::atomic<int> kills{0};
    // Reuses the processes and the database of the first phase. Load joins the thread running this
    // function before it returns, so nothing else touches the processes while they are killed and
    // restarted.
    const Phase chaos = Load(
        "chaos", ports, database, std::chrono::seconds(24), [&](std::atomic<bool>& done) {
          const auto begin = Clock::now();
          bool restarted = false;
          int next = 0;
          while (!done) {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            // The load may have ended during the sleep, and then no further process is killed.
            if (done) break;
            // Victims go round in order 0, 1, 2, 3, 0. Start returns once the process has
            // announced itself or failed, so the next kill comes at least 3 s later.
            Process& victim = processes[static_cast<std::size_t>(next++ % kProcesses)];
            victim.Kill();
            ++kills;
            victim.Start();
            // Checked only after a kill, so with one every 3 s or a little more the restart comes
            // at about 12 s, halfway through the 24 s load.
            if (!restarted && Clock::now() - begin > std::chrono::seconds(10)) {
              // The database goes down hard and comes back with its data.
              Shell("bash " + kClusterScript.string() + " restart " + kCluster.string() +
                    " >/dev/null");
              restarted = true;
            }
          }
        });
    // The servers stop before the cluster does, so they still have their database while shutting
    // down.
    for (Process& process : processes) process.Stop();
    Shell("bash " + kClusterScript.string() + " stop " + kCluster.string());

    Print("4 processes on PostgreSQL, 200 clients", postgres);
    Print("1 process on SQLite, 200 clients", lite);
    Print("PostgreSQL with SIGKILLs and a database restart", chaos);
    std::printf("processes killed: %d\n", kills.load());
    state.counters["pg_reports_per_s"] = static_cast<double>(postgres.acknowledged) / postgres.seconds;
    state.counters["sqlite_reports_per_s"] = static_cast<double>(lite.acknowledged) / lite.seconds;
    state.counters["chaos_reports_per_s"] = static_cast<double>(chaos.acknowledged) / chaos.seconds;
    state.counters["lost"] = static_cast<double>(postgres.lost + lite.lost + chaos.lost);
    state.counters["duplicated"] =
        static_cast<double>(postgres.duplicated + lite.duplicated + chaos.duplicated);
    // Each phase is tested by itself because the sum could hide a failure: -1 from an unreadable
    // database and 1 lost report add up to 0.
    if (postgres.lost != 0 || lite.lost != 0 || chaos.lost != 0 || postgres.duplicated != 0 ||
        lite.duplicated != 0 || chaos.duplicated != 0) {
      state.SkipWithError("an acknowledged report was lost or a report stored twice");
    }
  }
}
// One iteration is enough because the phases have fixed lengths, 44 s of load in all. The work
// happens in other threads and processes, so only real time describes it.
BENCHMARK(BM_ServerAtScale)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
