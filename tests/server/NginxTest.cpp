// deploy/nginx/trailmaze.conf in front of two server processes on one PostgreSQL database, with
// Debian's nginx: reports through it are stored once whichever process takes them, a returning
// player is known across processes, a process killed is passed over without a report lost, and
// nginx's own limits answer as the server would (429 past the request rate, 413 past 1 MiB).
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ServerFixture.h"

namespace {

const std::string kNginx = "/usr/sbin/nginx";
using servertest::kServer;

int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

pid_t Spawn(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

void End(pid_t& pid, int signal) {
  if (pid <= 0) return;
  kill(pid, signal);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

bool Answers(int port) {
  httplib::Client probe("127.0.0.1", port);
  probe.set_connection_timeout(1);
  for (int i = 0; i < 100; ++i) {
    if (probe.Get("/config")) return true;
    usleep(50000);
  }
  return false;
}

class NginxTest : public servertest::ServerTest {
 protected:
  void SetUp() override {
    if (access(kNginx.c_str(), X_OK) != 0) GTEST_SKIP() << "no nginx here (install-deps.sh)";
    servertest::ServerTest::SetUp();
    if (IsSkipped()) return;
    StopServer();  // this test runs the server as processes of its own
    for (int i = 0; i < 2; ++i) {
      ports.push_back(FreePort());
      servers.push_back(Spawn({kServer, "--port", std::to_string(ports.back()), "--data",
                               dataDir.string(), "--db", where, "--trust-proxy",
                               "--max-per-address", "0", "--quiet"}));
      ASSERT_TRUE(Answers(ports.back()));
    }
    // The operator's file as shipped, with this test's ports, inside a main configuration of
    // the test's own (its files in the data folder, in the foreground).
    std::ifstream in(std::string(TRAILMAZE_SOURCE_DIR) + "/deploy/nginx/trailmaze.conf");
    std::stringstream text;
    text << in.rdbuf();
    std::string site = text.str();
    const auto replace = [&](const std::string& from, const std::string& to) {
      const std::size_t at = site.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      site.replace(at, from.size(), to);
    };
    front = FreePort();
    replace("listen 80;", "listen 127.0.0.1:" + std::to_string(front) + ";");
    replace("127.0.0.1:8081", "127.0.0.1:" + std::to_string(ports[0]));
    replace("127.0.0.1:8082", "127.0.0.1:" + std::to_string(ports[1]));
    replace("    server 127.0.0.1:8083 max_fails=3 fail_timeout=5s;\n", "");
    replace("    server 127.0.0.1:8084 max_fails=3 fail_timeout=5s;\n", "");
    servertest::WriteFile(dataDir / "site.conf", site);
    const std::string d = dataDir.string();
    servertest::WriteFile(
        dataDir / "nginx.conf",
        std::string(geteuid() == 0 ? "user root;\n" : "") + "worker_processes 1;\npid " + d +
            "/nginx.pid;\nerror_log " + d + "/nginx-error.log;\nevents {}\nhttp {\n"
            "access_log off;\nclient_body_temp_path " + d + "/body;\nproxy_temp_path " + d +
            "/proxy;\nfastcgi_temp_path " + d + "/fastcgi;\nuwsgi_temp_path " + d +
            "/uwsgi;\nscgi_temp_path " + d + "/scgi;\ninclude " + d + "/site.conf;\n}\n");
    // -e: not even the log of its start goes to the system's folders.
    nginx = Spawn({kNginx, "-p", d, "-e", d + "/nginx-error.log", "-c", d + "/nginx.conf", "-g",
                   "daemon off;"});
    ASSERT_TRUE(Answers(front)) << "nginx did not start: see " << d << "/nginx-error.log";
    client = std::make_unique<httplib::Client>("127.0.0.1", front);
  }
  void TearDown() override {
    End(nginx, SIGQUIT);
    for (pid_t& server : servers) End(server, SIGTERM);
  }

  std::vector<int> ports;
  std::vector<pid_t> servers;
  pid_t nginx = -1;
  int front = 0;
};

TEST_P(NginxTest, ReportsThroughNginxAreStoredOnceAndAKilledProcessIsPassedOver) {
  const auto post = [&](const std::string& path, const std::string& body) {
    const auto reply = client->Post(path.c_str(), body, "application/x-www-form-urlencoded");
    return reply ? reply->status : -1;
  };
  // Within nginx's burst of 40 requests an address; the bucket fills again at 20 a second.
  const auto refill = [] { usleep(2500000); };
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(post("/api/user/level/second", "hash=h&userID=u&levelID=" + std::to_string(i) +
                                                 "&second=3"),
              200);
  }
  // The first start's user, returning through whichever process takes the next request.
  const auto hit = client->Post("/api/user/hit", "lang=&hash=&userID=&version=1&platform=p",
                                "application/x-www-form-urlencoded");
  ASSERT_TRUE(hit && hit->status == 200);
  const auto user = nlohmann::json::parse(hit->body);
  for (int i = 0; i < 4; ++i) {
    const auto back = client->Post("/api/user/hit",
                                   "lang=&hash=" + user["hash"].get<std::string>() + "&userID=" +
                                       user["userID"].get<std::string>() + "&version=1&platform=p",
                                   "application/x-www-form-urlencoded");
    ASSERT_TRUE(back);
    EXPECT_EQ(nlohmann::json::parse(back->body)["userID"], user["userID"]);
  }
  // One process dies; nginx sends every later report to the other.
  refill();
  End(servers[0], SIGKILL);
  for (int i = 30; i < 60; ++i) {
    EXPECT_EQ(post("/api/user/level/second", "hash=h&userID=u&levelID=" + std::to_string(i) +
                                                 "&second=3"),
              200);
  }
  EXPECT_EQ(Query("SELECT COUNT(*), COUNT(DISTINCT \"levelID\") FROM level_seconds"),
            (std::vector<std::vector<std::string>>{{"60", "60"}}));
  EXPECT_EQ(Count("users"), 1);
  // A flood from one address meets nginx's request rate: 429, as the server's own quota says.
  refill();
  int limited = 0;
  for (int i = 0; i < 60; ++i) limited += post("/api/user/deviceID", "deviceID=x") == 429;
  EXPECT_GE(limited, 10);
  refill();
  // nginx's body limit is the server's: a batch over 1 MiB is refused before any process.
  const auto large = client->Post("/events", std::string(1100000, ' '), "application/json");
  ASSERT_TRUE(large);
  EXPECT_EQ(large->status, 413);
}

INSTANTIATE_TEST_SUITE_P(Stores, NginxTest, ::testing::Values(servertest::StoreKind::Postgres),
                         servertest::StoreName);

}  // namespace
