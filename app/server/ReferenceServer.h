// trailmaze-server's HTTP side: one address serving the game's backend reports (/api/...), the
// test world's level text (/level/json/test), the remote-configuration document (/config) and
// the analytics collector (/events). Endpoints and formats: docs/SERVER.md.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "app/server/Dashboard.h"
#include "app/server/ServerStore.h"

namespace server {

class HttpFront;

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;                   // 0: a free port, see port()
  std::filesystem::path dataDir;  // the files served (and the SQLite database); created when missing
  std::string database;           // a postgresql:// address; empty: DIR/server.sqlite
  // Request threads (connections wait on none of them); 0: 4 on SQLite, whose one writer more
  // threads would only queue for, and twice the database connections on PostgreSQL.
  std::size_t threads = 0;
  std::chrono::milliseconds requestTimeout{10000};  // a request's first byte to its last
  std::chrono::milliseconds idleTimeout{5000};      // a kept-alive connection with no request
  std::size_t maxPerAddress = 32;      // open connections of one client address; 0: no cap
  std::size_t maxConnections = 20000;  // open connections in all
  bool trustProxy = false;  // the client's address is the X-Real-IP a proxy in front sets
  std::size_t connections = 8;    // database connections of this process (PostgreSQL)
  StoreLimits limits;             // quotas, the size cap and retention
  std::string adminToken;  // the operator's token for /dashboard and /stats; empty: both refused
  bool quiet = false;             // no log line per refused request
  // Where the log lines go; standard error when empty.
  std::function<void(const std::string&)> log;
};

// The data folder's files an operator edits.
std::filesystem::path ConfigFile(const std::filesystem::path& dataDir);     // config.json
std::filesystem::path LevelTextFile(const std::filesystem::path& dataDir);  // level_test.json
std::filesystem::path LevelsFile(const std::filesystem::path& dataDir);     // levels.json

struct HttpRequest;
struct Dashboard;

// Where the dashboard places level ids: the level text the operator publishes in config.json
// ("remoteLeveltext"), else DIR/levels.json, else the game's built-in one; and the test world's
// DIR/level_test.json.
LevelCatalogue ReadCatalogue(const std::filesystem::path& dataDir);

// What the server answers to one request.
struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::string allow;  // with 405
  int retryAfter = 0;  // with 429 and 503: seconds (a Retry-After header when above 0)
  bool authenticate = false;  // with 401: a WWW-Authenticate header
};

class ReferenceServer {
 public:
  explicit ReferenceServer(ServerOptions options);
  ~ReferenceServer();
  ReferenceServer(const ReferenceServer&) = delete;
  ReferenceServer& operator=(const ReferenceServer&) = delete;

  // Opens the database and binds the address; false with the reason in `error`.
  bool Open(std::string& error);
  int port() const { return port_; }
  // Answers requests until Stop(); call after Open, from the thread that serves.
  bool Serve();
  // From any thread: Serve returns once the requests in hand are answered.
  void Stop();

  // The answer to one request with its whole body, as the HTTP side gives it. Needs Open.
  // The operator's pages (/dashboard, /stats): the token is checked first.
  Reply HandleOperator(const HttpRequest& request);
  // `client` is the sender's address, the quota key of reports that name no user.
  Reply Handle(std::string_view method, std::string_view path, std::string_view contentType,
               std::string_view body, const std::string& client);

 private:
  Reply ServeConfig() const;
  Reply ServeLevelText() const;
  void LogLine(const std::string& line) const;

  ServerOptions options_;
  std::unique_ptr<ServerStore> store_;
  std::unique_ptr<HttpFront> http_;
  int port_ = 0;
};

}  // namespace server
