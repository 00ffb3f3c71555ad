// trailmaze-server's HTTP side: cpp-httplib wiring, the answers to each endpoint, the served files.
#include "app/server/ReferenceServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/server/RequestParser.h"
#include "app/server/ServerStore.h"

namespace server {

// httplib listens with a backlog of 5, which drops the connections of a crowd of clients
// arriving at once (each then waits a second to try again); listening again on the bound
// socket widens the queue.
class HttpServer : public httplib::Server {
 public:
  void WidenBacklog() {
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
  }
  // The bound socket of a server that will never serve.
  void Release() {
    const socket_t sock = svr_sock_.exchange(INVALID_SOCKET);
    if (sock != INVALID_SOCKET) ::close(sock);
  }
};

namespace {

using ordered_json = nlohmann::ordered_json;

std::string Dump(const ordered_json& doc) {
  // A client's text in an error may be anything; it never breaks the reply.
  return doc.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

Reply Failure(int status, const std::string& error) {
  Reply reply;
  reply.status = status;
  reply.body = Dump(ordered_json{{"success", false}, {"error", error}});
  return reply;
}

void Send(httplib::Response& res, const Reply& reply) {
  res.status = reply.status;
  if (!reply.allow.empty()) res.set_header("Allow", reply.allow);
  if (reply.retryAfter > 0) res.set_header("Retry-After", std::to_string(reply.retryAfter));
  res.set_content(reply.body, reply.contentType.c_str());
}

bool ReadWhole(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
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

ReferenceServer::ReferenceServer(ServerOptions options) : options_(std::move(options)) {}

ReferenceServer::~ReferenceServer() { Stop(); }

void ReferenceServer::LogLine(const std::string& line) const {
  if (options_.quiet) return;
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::cerr << "trailmaze-server: " << line << '\n';
}

bool ReferenceServer::Open(std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  if (ec || !std::filesystem::is_directory(options_.dataDir)) {
    error = "cannot use " + options_.dataDir.string() + " as the data folder";
    return false;
  }
  const std::string database =
      options_.database.empty() ? DatabaseFile(options_.dataDir).string() : options_.database;
  store_ = ServerStore::Open(database, options_.limits, options_.connections, error);
  if (!store_) return false;

  http_ = std::make_unique<HttpServer>();
  const std::size_t threads = options_.threads == 0 ? 1 : options_.threads;
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_->set_keep_alive_max_count(1000);
  // A reply goes out in more than one write; without this each waits for the client's delayed
  // acknowledgement (about 40 ms a request).
  http_->set_tcp_nodelay(true);
  // httplib's default also sets SO_REUSEPORT, with which a second server on a port in use
  // would share it silently instead of being refused.
  http_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  http_->set_payload_max_length(kMaxEventsBody + 1);

  // Every method reaches Handle, so a known path with the wrong method is told which it takes.
  const httplib::Server::Handler handler = [this](const httplib::Request& req,
                                                  httplib::Response& res) {
    Send(res, Handle(req.method, req.path, req.get_header_value("Content-Type"), req.body,
                     req.remote_addr));
  };
  http_->Get(".*", handler);
  // Posts read their own body, so the limits are ours (httplib would refuse any form over
  // 8 KiB, a log report with a long trace among them).
  http_->Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                           const httplib::ContentReader& reader) {
    std::string body;
    const bool read = reader([&](const char* data, std::size_t length) {
      body.append(data, length);
      return body.size() <= kMaxEventsBody;
    });
    if (read) {
      Send(res, Handle(req.method, req.path, req.get_header_value("Content-Type"), body,
                       req.remote_addr));
      return;
    }
    const bool large = body.size() > kMaxEventsBody || res.status == 413;
    const std::string why = large ? "the request is too large" : "unreadable body";
    LogLine(std::string(large ? "413" : "400") + " POST " + req.path + ": " + why);
    Send(res, Failure(large ? 413 : 400, why));
  });
  http_->Put(".*", handler);
  http_->Patch(".*", handler);
  http_->Delete(".*", handler);
  http_->Options(".*", handler);
  // What httplib refuses itself (a broken request line, a body over its limits) still gets a
  // reply of ours.
  http_->set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (!res.body.empty()) return;
    const std::string why = res.status == 413 ? "the request is too large" : "malformed request";
    LogLine(std::to_string(res.status) + " " + req.method + " " + req.path + ": " + why);
    res.set_content(Failure(res.status, why).body, "application/json");
  });
  http_->set_exception_handler(
      [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        LogLine("500 " + req.method + " " + req.path + ": the request raised an exception");
        res.status = 500;
        res.set_content(Failure(500, "internal error").body, "application/json");
      });

  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.host);
  } else {
    port_ = http_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
    http_.reset();
    return false;
  }
  http_->WidenBacklog();
  return true;
}

bool ReferenceServer::Serve() {
  {
    std::lock_guard lock(stateMutex_);
    if (!http_ || stopRequested_) return http_ != nullptr;
    serving_ = true;
  }
  const bool served = http_->listen_after_bind();
  std::lock_guard lock(stateMutex_);
  serving_ = false;
  return served;
}

void ReferenceServer::Stop() {
  std::unique_lock lock(stateMutex_);
  stopRequested_ = true;
  if (!http_) return;
  if (!serving_) {
    http_->Release();
    return;
  }
  // httplib's stop does nothing until its loop has begun, and Serve may be on its way there.
  while (serving_ && !http_->is_running()) {
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    lock.lock();
  }
  http_->stop();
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
  if (!store_) return Failure(500, "the server is not open");

  // A report is counted against the user it names; one without a user (a fresh install's, the
  // device reports, the analytics batches) against the address it came from.
  std::string quotaKey = "address " + client;
  if (parsed.kind == RequestKind::Report) {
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
    if (!value.is_string()) {
      LogLine("500 GET /config: " + file.string() + ": the value of " + key +
              " is not a text (write numbers and lists in quotes)");
      return Failure(500, "the configuration is broken");
    }
  }
  reply.body = Dump(doc);
  return reply;
}

Reply ReferenceServer::ServeLevelText() const {
  const std::filesystem::path file = LevelTextFile(options_.dataDir);
  Reply reply;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return Failure(404, "no test level text is served");
  if (!ReadWhole(file, reply.body)) {
    LogLine("500 GET /level/json/test: cannot read " + file.string());
    return Failure(500, "the level text cannot be read");
  }
  return reply;
}

}  // namespace server
