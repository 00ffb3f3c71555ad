// The built trailmaze-server: it names its free port on its first line, answers over it, keeps
// what it stored across a restart, ends cleanly on SIGTERM, and refuses bad arguments.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/ServerFixture.h"

namespace {

using servertest::kServer;

// The server as a child process whose standard output is read line by line.
struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;

  // With `withErrors`, standard error comes down the same pipe.
  explicit Child(const std::vector<std::string>& args, bool withErrors = false) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(pipeFds[1], STDOUT_FILENO);
      if (withErrors) dup2(pipeFds[1], STDERR_FILENO);
      close(pipeFds[0]);
      close(pipeFds[1]);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(kServer.c_str()));
      for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(kServer.c_str(), argv.data());
      _exit(127);
    }
    close(pipeFds[1]);
    out = fdopen(pipeFds[0], "r");
  }
  std::string Line() {
    char line[256] = {};
    return out && fgets(line, sizeof line, out) ? std::string(line) : std::string();
  }
  int Stop(int signal) {
    int status = 0;
    if (pid > 0) {
      kill(pid, signal);
      waitpid(pid, &status, 0);
      pid = -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ~Child() {
    Stop(SIGKILL);
    if (out) fclose(out);
  }
};

int PortOf(const std::string& line) {
  const std::string prefix = "listening on 127.0.0.1:";
  if (line.rfind(prefix, 0) != 0) return -1;
  return std::stoi(line.substr(prefix.size()));
}

TEST(ServerExecutable, ServesOnTheNamedPortKeepsItsRowsAndEndsOnSigterm) {
  const auto dir = servertest::FreshDataDir();
  std::string userID;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Child child({"--port", "0", "--data", dir.string()});
    const std::string line = child.Line();
    const int port = PortOf(line);
    ASSERT_GT(port, 0) << line;
    httplib::Client client("127.0.0.1", port);
    const auto hit = client.Post("/api/user/hit", "lang=&hash=&userID=&version=1&platform=p",
                                 "application/x-www-form-urlencoded");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->status, 200);
    const std::string user = nlohmann::json::parse(hit->body, nullptr, false).value("userID", "");
    // The second run goes on from the first run's users.
    if (run == 1) {
      EXPECT_NE(user, userID);
    }
    userID = user;
    EXPECT_EQ(child.Stop(SIGTERM), 0);
    EXPECT_EQ(child.Line(), "stopped\n");
  }
  EXPECT_EQ(servertest::Count(server::DatabaseFile(dir).string(), "users"), 2);
  EXPECT_EQ(servertest::Count(server::DatabaseFile(dir).string(), "user_hits"), 2);
}

TEST(ServerExecutable, TheFoldersAndDatabaseItMakesAreOwnerOnly) {
  namespace fs = std::filesystem;
  const auto dir = servertest::FreshDataDir() / "made" / "data";
  Child child({"--port", "0", "--data", dir.string()});
  const int port = PortOf(child.Line());
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  ASSERT_TRUE(client.Post("/api/user/deviceID", "deviceID=a", "application/x-www-form-urlencoded"));
  for (const fs::path& made : {dir.parent_path(), dir}) {
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
  }
  for (const char* file : {"server.sqlite", "server.sqlite-wal", "server.sqlite-shm"}) {
    EXPECT_EQ(fs::status(dir / file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << file;
  }
  EXPECT_EQ(child.Stop(SIGTERM), 0);
}

TEST(ServerExecutable, TheOperatorsTokenComesFromItsFile) {
  const auto dir = servertest::FreshDataDir();
  servertest::WriteFile(dir / "token", "a-token-from-a-file-0123\n");
  Child child({"--port", "0", "--data", (dir / "data").string(), "--admin-token-file",
               (dir / "token").string()});
  const int port = PortOf(child.Line());
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  const auto without = client.Get("/stats");
  ASSERT_TRUE(without);
  EXPECT_EQ(without->status, 401);
  const auto with =
      client.Get("/stats", httplib::Headers{{"Authorization", "Bearer a-token-from-a-file-0123"}});
  ASSERT_TRUE(with);
  EXPECT_EQ(with->status, 200);
  EXPECT_EQ(child.Stop(SIGTERM), 0);
}

TEST(ServerExecutable, BadArgumentsEndWithOneLineAndStatusTwo) {
  const std::vector<std::string> cases[] = {
      {},
      {"--port", "0"},
      {"--data"},
      {"--data", "x", "--port", "70000"},
      {"--data", "x", "--port", "12ab"},
      {"--data", "x", "--threads", "0"},
      {"--data", "x", "--bogus"},
      {"stats", "--data", "x", "--port", "1"},
      {"--data", "x", "--admin-token", "short"},
      {"--data", "x", "--admin-token-file", "/nonexistent/token"},
      {"--data", "x", "--db", "mysql://x"},
      {"--data", "x", "--rate-limit", "-1"},
      {"--data", "x", "--request-timeout", "0"},
  };
  for (const auto& args : cases) {
    std::string command = kServer;
    for (const auto& arg : args) command += " " + arg;
    SCOPED_TRACE(command);
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(out.rfind("trailmaze-server: ", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  }
}

TEST(ServerExecutable, APortInUseIsAClearErrorNotACrash) {
  const auto dir = servertest::FreshDataDir();
  Child first({"--port", "0", "--data", (dir / "a").string()});
  const int port = PortOf(first.Line());
  ASSERT_GT(port, 0);
  // A second server on the same port must be refused, not share the port with the first.
  Child second({"--port", std::to_string(port), "--data", (dir / "b").string()}, true);
  const std::string line = second.Line();
  EXPECT_EQ(line, "trailmaze-server: cannot listen on 127.0.0.1:" + std::to_string(port) + "\n");
  EXPECT_EQ(second.Stop(SIGTERM), 1);
}

}  // namespace
