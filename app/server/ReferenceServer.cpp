// trailmaze-server's HTTP side: the front's wiring, the answers to each endpoint, the served files.
#include "app/server/ReferenceServer.h"


#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/server/HttpFront.h"
#include "app/server/RequestParser.h"
#include "app/server/ServerStats.h"
#include "app/server/ServerStore.h"

// Answers the HTTP requests of a game's backend and gives its operator two pages of figures. Open
// prepares the data folder, opens the store and then the HTTP front, in that order, because the
// front's callback uses the store; Serve then runs the front until Stop. The callback sends
// /dashboard and /stats to HandleOperator, which wants the operator's token, and the rest to
// Handle, which parses the request, stores what it carries or serves a file, and turns the store's
// outcome into an HTTP status. Both give a Reply, which the callback translates into the front's
// own form.
extern const unsigned char server_default_levels[];
extern const std::size_t server_default_levels_size;

namespace server {

namespace {

using ordered_json = nlohmann::ordered_json;

std::string Dump(const ordered_json& doc) {
  // A client's text in an error may be anything; it never breaks the reply.
  return doc.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Fields not set here keep their defaults, so a caller adds allow, retryAfter or authenticate to
// the returned reply when the status calls for a header.
Reply Failure(int status, const std::string& error) {
  Reply reply;
  reply.status = status;
  reply.body = Dump(ordered_json{{"success", false}, {"error", error}});
  return reply;
}

// The data folder holds every player's hash: the folders the server makes are its owner's only.
void CreatePrivateDirectories(const std::filesystem::path& dir, std::error_code& ec) {
  if (dir.empty() || std::filesystem::exists(dir, ec)) return;
  // Parents come first, since mkdir makes one level only: for a/b/c with just a present, the
  // recursion makes a/b and then a/b/c. Comparing with the parent ends the recursion at a root,
  // whose parent is itself.
  if (dir.has_parent_path() && dir.parent_path() != dir) {
    CreatePrivateDirectories(dir.parent_path(), ec);
    if (ec) return;
  }
  // EEXIST is no failure, as another process may have made the folder since the check above. The
  // 0700 mode applies only to folders made here; one that already exists keeps its mode.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    ec = std::error_code(errno, std::generic_category());
  }
}

bool ReadWhole(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  // When the file cannot be opened, text keeps its old contents; otherwise they are replaced, so a
  // caller may reuse one string for several files.
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

std::filesystem::path ConfigFile(const std::filesystem::path& dataDir) {
  return dataDir / "config.json";
}

std::filesystem::path LevelTextFile(const std::filesystem::path& dataDir) {
  return dataDir / "level_test.json";
}

std::filesystem::path LevelsFile(const std::filesystem::path& dataDir) {
  return dataDir / "levels.json";
}

LevelCatalogue ReadCatalogue(const std::filesystem::path& dataDir) {
  LevelCatalogue catalogue;
  std::string text;
  if (ReadWhole(ConfigFile(dataDir), text)) {
    // Without exceptions, broken JSON comes back as a discarded value, which is no object, so a
    // bad config.json falls through to the next source. contains must come before the [] lookup,
    // as reading an absent key of a const document is undefined.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object() && doc.contains("remoteLeveltext") && doc["remoteLeveltext"].is_string()) {
      AddLevelText(doc["remoteLeveltext"].get<std::string>(), catalogue);
    }
  }
  // What counts is whether the catalogue is still empty, so a configured text that yields no
  // levels is treated like a missing one.
  if (catalogue.empty() && ReadWhole(LevelsFile(dataDir), text)) AddLevelText(text, catalogue);
  if (catalogue.empty()) {
    // The length is passed explicitly, so the built-in array needs no terminating zero.
    AddLevelText(std::string(reinterpret_cast<const char*>(server_default_levels),
                             server_default_levels_size),
                 catalogue);
  }
  // The test world's levels are added on top, whichever source filled the catalogue before.
  if (ReadWhole(LevelTextFile(dataDir), text)) AddLevelText(text, catalogue);
  return catalogue;
}

// Refuses in the order method, token, database, so a caller without the token learns nothing of
// the store's state. Database errors go to the log in full, while the reply carries only a general
// text.
Reply ReferenceServer::HandleOperator(const HttpRequest& request) {
  const std::string where = request.method + " " + request.path;
  if (request.method != "GET") {
    LogLine("405 " + where + ": the operator's pages are read with GET");
    Reply reply = Failure(405, "use GET");
    reply.allow = "GET";
    return reply;
  }
  // The token comes as "Authorization: Bearer T", or as ?token=T from a browser's address bar.
  std::string given;
  const std::string authorization = request.Header("authorization");
  // rfind from position 0 can match only at the very start; "Bearer abc" loses its first seven
  // characters and leaves "abc".
  if (authorization.rfind("Bearer ", 0) == 0) given = authorization.substr(7);
  const std::size_t query = request.target.find('?');
  // The query is looked at only when the header gave no token, so a wrong token in the header is
  // not made good by a right one in the address.
  if (given.empty() && query != std::string::npos) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string ignored;
    // A query that does not decode leaves given empty, which ends in the 401 below.
    if (DecodeForm(std::string_view(request.target).substr(query + 1), pairs, ignored)) {
      for (const auto& [name, value] : pairs) {
        if (name == "token") given = value;
      }
    }
  }
  // Compared in full whatever the first difference, so the time taken tells nothing.
  const std::string& wanted = options_.adminToken;
  // Starting at 1 for an empty configured token keeps the pages closed when none is set, even to a
  // request that sends none. The loop stops at the shorter length, so neither string is read past
  // its end.
  unsigned difference = wanted.empty() || given.size() != wanted.size() ? 1u : 0u;
  for (std::size_t i = 0; i < given.size() && i < wanted.size(); ++i) {
    difference |= static_cast<unsigned char>(given[i] ^ wanted[i]);
  }
  if (difference != 0) {
    LogLine("401 " + where + ": " +
            (wanted.empty() ? "no operator token is configured" : "no valid operator token"));
    Reply reply = Failure(401, "the operator's token is needed");
    reply.authenticate = true;
    return reply;
  }
  std::string error;
  Reply reply;
  // Every path other than /stats gets the dashboard, so this method relies on its caller to pass
  // only the operator's two paths.
  if (request.path == "/stats") {
    ServerStats stats;
    if (!ReadStats(*store_, stats, error)) {
      LogLine("503 " + where + ": " + error);
      return Failure(503, "the database is unavailable");
    }
    reply.body = StatsJson(stats);
    return reply;
  }
  Dashboard dashboard;
  // The catalogue is read from disk for each page, so edited level files show on the next load.
  if (!ReadDashboard(*store_, ReadCatalogue(options_.dataDir), dashboard, error)) {
    LogLine("503 " + where + ": " + error);
    return Failure(503, "the database is unavailable");
  }
  reply.body = DashboardHtml(dashboard, std::chrono::duration_cast<std::chrono::seconds>(
                                            std::chrono::system_clock::now().time_since_epoch())
                                            .count());
  reply.contentType = "text/html; charset=utf-8";
  return reply;
}

ReferenceServer::ReferenceServer(ServerOptions options) : options_(std::move(options)) {}

// http_ is declared after store_ and is therefore destroyed first, so the store outlives the front
// whose callback uses it.
ReferenceServer::~ReferenceServer() { Stop(); }

void ReferenceServer::LogLine(const std::string& line) const {
  // quiet wins even over a configured log function. That function is called without a lock, so it
  // must cope with calls from several threads; only the standard error branch is serialised, by
  // one mutex for the whole process.
  if (options_.quiet) return;
  if (options_.log) {
    options_.log(line);
    return;
  }
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::cerr << "trailmaze-server: " << line << '\n';
}

bool ReferenceServer::Open(std::string& error) {
  std::error_code ec;
  CreatePrivateDirectories(options_.dataDir, ec);
  // A plain file of that name passes the step above, because it exists, and is caught by the
  // directory check here.
  if (ec || !std::filesystem::is_directory(options_.dataDir)) {
    error = "cannot use " + options_.dataDir.string() + " as the data folder";
    return false;
  }
  const std::string database =
      options_.database.empty() ? DatabaseFile(options_.dataDir).string() : options_.database;
  store_ = ServerStore::Open(database, options_.limits, options_.connections, error);
  if (!store_) return false;

  FrontOptions front;
  front.host = options_.host;
  front.port = options_.port;
  // An explicit thread count wins. Otherwise PostgreSQL gets two threads per connection, 16 for
  // the default 8, and the max keeps a setting of 0 connections from giving 0 threads.
  front.threads = options_.threads != 0 ? options_.threads
                  : store_->dialect() == StoreDialect::Sqlite
                      ? 4
                      : 2 * std::max<std::size_t>(options_.connections, 1);
  front.requestTimeout = options_.requestTimeout;
  front.idleTimeout = options_.idleTimeout;
  front.maxPerAddress = options_.maxPerAddress;
  front.maxConnections = options_.maxConnections;
  // The front takes bodies up to the larger of the parser's two limits; the smaller one for forms
  // is checked in ParseReport, once the endpoint is known.
  front.limits.body = kMaxEventsBody;
  // Both callbacks hold this, so the server object must stay in place as long as the front exists;
  // the class cannot be copied.
  http_ = std::make_unique<HttpFront>(
      front,
      [this](const HttpRequest& request, const std::string& address) {
        std::string client = address;
        // Behind a proxy all clients would share the proxy's address, and with it one quota for
        // reports that name no user. If the header is missing or empty, the connection's address
        // is used.
        if (options_.trustProxy && !request.Header("x-real-ip").empty()) {
          client = request.Header("x-real-ip");
        }
        const bool operatorPage = request.path == "/dashboard" || request.path == "/stats";
        const Reply reply =
            operatorPage ? HandleOperator(request)
                         : Handle(request.method, request.path, request.Header("content-type"),
                                  request.body, client);
        HttpReply http;
        http.status = reply.status;
        http.body = reply.body;
        http.contentType = reply.contentType;
        if (!reply.allow.empty()) http.headers.emplace_back("Allow", reply.allow);
        if (reply.authenticate) http.headers.emplace_back("WWW-Authenticate", "Bearer");
        // The operator's figures are never kept by a cache on the way.
        if (operatorPage) http.headers.emplace_back("Cache-Control", "no-store");
        if (reply.retryAfter > 0) {
          http.headers.emplace_back("Retry-After", std::to_string(reply.retryAfter));
        }
        return http;
      },
      [this](const std::string& line) { LogLine(line); });
  if (!http_->Open(error)) {
    // Dropping the front makes Serve return false after a failed Open instead of running a front
    // that is not bound.
    http_.reset();
    return false;
  }
  port_ = http_->port();
  return true;
}

bool ReferenceServer::Serve() {
  if (!http_) return false;
  http_->Run();
  return true;
}

void ReferenceServer::Stop() {
  if (http_) http_->Stop();
}

Reply ReferenceServer::Handle(std::string_view method, std::string_view path,
                              std::string_view contentType, std::string_view body,
                              const std::string& client) {
  const ParsedRequest parsed = ParseRequest(method, path, contentType, body);
  const auto where = std::string(method) + " " + std::string(path);
  if (parsed.status != 200) {
    LogLine(std::to_string(parsed.status) + " " + where + ": " + parsed.error);
    Reply reply = Failure(parsed.status, parsed.error);
    reply.allow = parsed.allow;
    return reply;
  }
  // Parsing needs no store, so a malformed request gets its own status even here; only a request
  // that parsed well reaches this check.
  if (!store_) return Failure(500, "the server is not open");

  // A report is counted against the user it names; one without a user (a fresh install's, the
  // device reports, the analytics batches) against the address it came from.
  std::string quotaKey = "address " + client;
  if (parsed.kind == RequestKind::Report) {
    // The field is looked up by name because its place differs: userID is third in user/hit,
    // second in the reports built with IdentityThen, and absent from the device reports. An empty
    // userID leaves the address as the key.
    for (std::size_t i = 0; i < parsed.report->fields.size(); ++i) {
      if (parsed.report->fields[i].name == "userID" && parsed.values[i] &&
          !parsed.values[i]->empty()) {
        quotaKey = "user " + *parsed.values[i];
      }
    }
  }
  Reply reply;
  StoreResult result;
  UserHitReply user;
  switch (parsed.kind) {
    case RequestKind::Config:
      return ServeConfig();
    case RequestKind::LevelText:
      return ServeLevelText();
    case RequestKind::Events:
      result = store_->StoreEvents(parsed.events, quotaKey, body.size());
      reply.body = Dump(ordered_json{{"success", true}, {"stored", parsed.events.size()}});
      break;
    case RequestKind::Report:
      if (parsed.report->path == "user/hit") {
        result = store_->StoreUserHit(parsed, quotaKey, body.size(), user);
        // The body is made after the store call because user is filled by it. Success bodies are
        // written before the outcome is known and reach the client only if it is Stored.
        reply.body =
            Dump(ordered_json{{"success", true}, {"hash", user.hash}, {"userID", user.userID}});
      } else {
        result = store_->StoreReport(parsed, quotaKey, body.size());
        reply.body = Dump(ordered_json{{"success", true}});
      }
      break;
  }
  switch (result.outcome) {
    case StoreOutcome::Stored:
      return reply;
    case StoreOutcome::Limited:
      LogLine("429 " + where + ": " + quotaKey + " is past its limit");
      reply = Failure(429, result.error);
      // The callback sends Retry-After only for values above 0, so at least one second is given.
      reply.retryAfter = result.retryAfter > 0 ? result.retryAfter : 1;
      return reply;
    case StoreOutcome::Full:
      LogLine("507 " + where + ": the database is at its size cap");
      return Failure(507, result.error);
    case StoreOutcome::Unavailable:
      LogLine("503 " + where + ": " + result.error);
      reply = Failure(503, "the database is unavailable");
      reply.retryAfter = 1;
      return reply;
    case StoreOutcome::Failed:
      break;
  }
  // Only Failed gets here, since the other outcomes return inside the switch. The store's reason
  // stays in the log.
  LogLine("500 " + where + ": " + result.error);
  return Failure(500, "the report could not be stored");
}

Reply ReferenceServer::ServeConfig() const {
  const std::filesystem::path file = ConfigFile(options_.dataDir);
  Reply reply;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    reply.body = "{}";  // nothing configured: the game keeps its own defaults
    return reply;
  }
  std::string text;
  if (!ReadWhole(file, text)) {
    LogLine("500 GET /config: cannot read " + file.string());
    return Failure(500, "the configuration cannot be read");
  }
  // Checked on every request, so an operator's edit takes effect at once, and a broken edit is
  // refused instead of being handed to every player.
  const ordered_json doc = ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    LogLine("500 GET /config: " + file.string() + " is not a JSON object");
    return Failure(500, "the configuration is broken");
  }
  for (const auto& [key, value] : doc.items()) {
    // A single value that is no text refuses the whole document: {"a": "5"} is served, {"a": 5}
    // gives a 500 whose log line names the key.
    if (!value.is_string()) {
      LogLine("500 GET /config: " + file.string() + ": the value of " + key +
              " is not a text (write numbers and lists in quotes)");
      return Failure(500, "the configuration is broken");
    }
  }
  // The parsed document is written out again compactly, and the ordered type keeps the operator's
  // key order.
  reply.body = Dump(doc);
  return reply;
}

Reply ReferenceServer::ServeLevelText() const {
  const std::filesystem::path file = LevelTextFile(options_.dataDir);
  Reply reply;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return Failure(404, "no test level text is served");
  // The file goes out byte for byte, without a check that it is valid JSON.
  if (!ReadWhole(file, reply.body)) {
    LogLine("500 GET /level/json/test: cannot read " + file.string());
    return Failure(500, "the level text cannot be read");
  }
  return reply;
}

}  // namespace server
