// The server's HTTP front: one thread waits on every connection at once (epoll) and reads each
// request whole before a request thread sees it, so connections cost a little memory each and
// no thread; a client that sends slowly or not at all holds nothing but its own socket. Each
// request must arrive whole within a deadline counted from its first byte, a kept-alive
// connection that sends nothing is closed, and one address may hold only so many connections.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/server/HttpRequestReader.h"

namespace server {

struct FrontOptions {
  std::string host = "127.0.0.1";
  int port = 0;                 // 0: a free port
  std::size_t threads = 16;     // request threads: they run the handler, never wait on a client
  std::chrono::milliseconds requestTimeout{10000};  // first byte to last byte of one request
  std::chrono::milliseconds idleTimeout{5000};      // a connection with no request under way
  std::chrono::milliseconds writeTimeout{10000};    // a reply the client does not take
  std::size_t maxPerAddress = 32;     // open connections of one client address; 0: no cap
  std::size_t maxConnections = 20000; // open connections in all
  HttpRequestReader::Limits limits;
};

struct HttpReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;  // beyond the usual ones
};

// The status line's text of a status.
const char* StatusText(int status);

class HttpFront {
 public:
  // Called on a request thread with each request read whole and the sender's address.
  using Handler = std::function<HttpReply(const HttpRequest&, const std::string& client)>;
  // One line per refused request or connection.
  using Log = std::function<void(const std::string&)>;

  HttpFront(FrontOptions options, Handler handler, Log log);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Binds the address; false with the reason in `error`.
  bool Open(std::string& error);
  int port() const { return port_; }
  // Serves until Stop(); the replies of requests in hand are sent first.
  void Run();
  // From any thread, also before Run.
  void Stop();

 private:
  using Clock = std::chrono::steady_clock;
  // Lingering: the last reply is out and the write side shut; what the client still sends is
  // read and dropped for a moment, so the reply is not lost to a reset before the client
  // reads it.
  enum class Phase { Reading, Handling, Writing, Lingering };
  struct Connection {
    int fd = -1;
    std::uint64_t id = 0;
    std::string address;
    HttpRequestReader reader;
    std::string in;  // bytes read and not yet taken by the reader
    std::string out;
    std::size_t sent = 0;
    Phase phase = Phase::Reading;
    Clock::time_point requestStart;
    Clock::time_point idleSince;
    Clock::time_point writeStart;  // also when lingering began
    bool closeAfter = false;
    bool linger = false;  // the request was not read whole: unread bytes may follow
    bool counted = true;  // among its address's open connections
  };
  struct Job {
    int fd;
    std::uint64_t id;
    HttpRequest request;
    std::string address;
  };
  struct Done {
    int fd;
    std::uint64_t id;
    std::string bytes;
    std::size_t sent;  // what the request thread could send at once
    bool close;
  };

  void Accept();
  void Refuse(int fd, int status, const std::string& why);
  void Readable(Connection& connection);
  void Process(Connection& connection);
  void Fail(Connection& connection, int status, const std::string& why);
  void StartWrite(Connection& connection);
  void Writable(Connection& connection);
  void Linger(Connection& connection);
  void Close(int fd);
  void Uncount(Connection& connection);
  void Watch(Connection& connection, std::uint32_t events);
  void Sweep();
  void TakeDone();
  void Work();

  FrontOptions options_;
  Handler handler_;
  Log log_;
  int listen_ = -1;
  int epoll_ = -1;
  int wake_ = -1;  // an eventfd: the request threads' replies, and Stop
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::uint64_t nextId_ = 1;
  std::unordered_map<int, std::unique_ptr<Connection>> connections_;
  std::map<std::string, std::size_t> perAddress_;
  std::size_t handling_ = 0;  // connections whose request a thread has

  std::mutex jobsMutex_;
  std::condition_variable jobsReady_;
  std::deque<Job> jobs_;       // guarded by jobsMutex_
  bool workersStop_ = false;   // guarded by jobsMutex_
  std::mutex doneMutex_;
  std::vector<Done> done_;     // guarded by doneMutex_
  std::vector<std::thread> workers_;
};

}  // namespace server
