// The socket side of the tests' small HTTP servers on 127.0.0.1 (a port the system picks): it
// accepts connections, reads each request whole (head and Content-Length body), keeps a copy of
// every request read, and hands it to the server's own answer on the connection's thread; the
// connection closes when the answer returns. Each connection has a thread of its own; all end
// with the server, whose stop hangs up every open connection first (so an answer that waits for
// its client's hang-up ends too).
//
//   testsupport::LoopbackHttpServer server([](testsupport::HttpConnection& c,
//                                             const testsupport::HttpRequest& r) {
//     c.Send(testsupport::HttpReply(r.target == "/ok" ? 200 : 404, "answer"));
//   });
//
// A server that keeps answers waiting on a condition of its own declares its core last, so the
// core stops (and joins every connection) before the rest of the server goes.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct HttpRequest {
  std::string method;
  std::string target;  // path and query as sent
  std::string contentType;
  std::string body;
};

// A whole reply: status line, the given content type (none when empty), the body's length,
// and the connection's close.
inline std::string HttpReply(int status, std::string_view body, std::string_view contentType = {}) {
  std::string reply = "HTTP/1.1 " + std::to_string(status) + " X\r\n";
  if (!contentType.empty()) reply += "Content-Type: " + std::string(contentType) + "\r\n";
  reply += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  reply += body;
  return reply;
}

// One accepted connection, for the answer to write to.
class HttpConnection {
 public:
  explicit HttpConnection(int fd) : fd_(fd) {}

  // Writes all of `data`; false when the client hung up before taking it all.
  bool Send(std::string_view data) {
    while (!data.empty()) {
      const ssize_t sent = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // Reads and drops whatever comes until the client hangs up or the server stops.
  void WaitForHangUp() {
    char buffer[256];
    while (::recv(fd_, buffer, sizeof buffer, 0) > 0) {
    }
  }

 private:
  int fd_;
};

class LoopbackHttpServer {
 public:
  using Answer = std::function<void(HttpConnection&, const HttpRequest&)>;

  explicit LoopbackHttpServer(Answer answer) : answer_(std::move(answer)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0) {
      std::abort();  // the loopback interface is part of every test machine
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }

  ~LoopbackHttpServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      for (const int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    ::close(listener_);
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      threads.swap(connections_);
    }
    for (std::thread& t : threads) t.join();
  }

  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT"
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Every request read whole so far, in the order they were read.
  std::vector<HttpRequest> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  // Connections whose thread is still serving.
  int openConnections() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(open_.size());
  }

  // A port on which nothing listens (it was free a moment ago).
  static int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
  }

 private:
  void Accept() {
    for (;;) {
      const int fd = ::accept(listener_, nullptr, nullptr);
      std::lock_guard lock(mutex_);
      if (fd < 0 || stopping_) {
        if (fd >= 0) ::close(fd);
        return;
      }
      open_.insert(fd);
      connections_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  // The request on `fd`, or false when the client went before sending it whole.
  static bool Read(int fd, HttpRequest& request) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0 || data.size() > 65536) return false;
      data.append(buffer, static_cast<std::size_t>(got));
    }
    const std::string head = data.substr(0, headerEnd);
    std::string body = data.substr(headerEnd + 4);
    const std::size_t firstSpace = head.find(' ');
    const std::size_t secondSpace = head.find(' ', firstSpace + 1);
    request.method = head.substr(0, firstSpace);
    request.target = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    std::size_t length = 0;
    std::size_t lineStart = head.find("\r\n");
    while (lineStart != std::string::npos) {
      lineStart += 2;
      const std::size_t lineEnd = head.find("\r\n", lineStart);
      const std::string line = head.substr(lineStart, lineEnd - lineStart);
      const std::size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        if (name == "content-length") length = std::strtoul(value.c_str(), nullptr, 10);
        if (name == "content-type") request.contentType = value;
      }
      lineStart = lineEnd;
    }
    while (body.size() < length) {
      const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) return false;
      body.append(buffer, static_cast<std::size_t>(got));
    }
    request.body = body.substr(0, length);
    return true;
  }

  void Serve(int fd) {
    HttpRequest request;
    if (Read(fd, request)) {
      {
        std::lock_guard lock(mutex_);
        received_.push_back(request);
      }
      HttpConnection connection(fd);
      answer_(connection, request);
    }
    std::lock_guard lock(mutex_);
    open_.erase(fd);
    ::close(fd);
  }

  Answer answer_;
  int listener_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  mutable std::mutex mutex_;
  bool stopping_ = false;
  std::set<int> open_;
  std::vector<std::thread> connections_;
  std::vector<HttpRequest> received_;
};

}  // namespace testsupport
