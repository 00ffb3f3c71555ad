// A small HTTP server of the tests on 127.0.0.1 (a port the system picks), answering well or
// badly by path, so a client meets each fault a real network has:
//   /echo...        200, the body "METHOD\nTARGET\nCONTENT-TYPE\nBODY" of the request received
//   /status/N       status N, the body "status N"
//   /hold/NAME      answers "NAME" once Release(NAME) is called (replies in an order of the
//                   test's choosing)
//   /silent         reads the request and never answers
//   /garbage        a reply that is no HTTP, then closes
//   /truncated      promises 100 bytes, sends 10, closes
//   /bytes/N        200 with N bytes and their Content-Length
//   /stream/N       200 with N bytes and no length: the end is the connection's close
// Every other path is 404. Each connection has a thread of the server's; all end with it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace nettest {

struct ReceivedRequest {
  std::string method;
  std::string target;  // path and query as sent
  std::string contentType;
  std::string body;
};

class FaultServer {
 public:
  FaultServer() {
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

  ~FaultServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      for (const int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    released_.notify_all();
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

  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;

  int port() const { return port_; }
  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }

  std::vector<ReceivedRequest> Received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  // Requests of /hold/... waiting for their release.
  int held() const {
    std::lock_guard lock(mutex_);
    return held_;
  }
  // Connections whose thread is still serving (a silent one ends when its client hangs up).
  int open() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(open_.size());
  }
  void Release(const std::string& name) {
    {
      std::lock_guard lock(mutex_);
      releasedNames_.insert(name);
    }
    released_.notify_all();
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

  static void SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
      const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
      if (sent <= 0) return;
      data.remove_prefix(static_cast<std::size_t>(sent));
    }
  }

  static std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  }

  // The request on `fd`, or false when the client went before sending it whole.
  static bool Read(int fd, ReceivedRequest& request) {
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
        const std::string name = Lower(line.substr(0, colon));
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

  static std::string Reply(int status, std::string_view body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + std::string(body);
  }

  void Serve(int fd) {
    Answer(fd);
    std::lock_guard lock(mutex_);
    open_.erase(fd);
    ::close(fd);
  }

  void Answer(int fd) {
    ReceivedRequest request;
    if (!Read(fd, request)) return;
    {
      std::lock_guard lock(mutex_);
      received_.push_back(request);
    }
    const std::string& t = request.target;
    auto number = [&t](std::string_view prefix) {
      return std::strtoul(t.c_str() + prefix.size(), nullptr, 10);
    };
    if (t.starts_with("/echo")) {
      SendAll(fd, Reply(200, request.method + "\n" + t + "\n" + request.contentType + "\n" +
                                 request.body));
    } else if (t.starts_with("/status/")) {
      const auto status = static_cast<int>(number("/status/"));
      SendAll(fd, Reply(status, "status " + std::to_string(status)));
    } else if (t.starts_with("/hold/")) {
      const std::string name = t.substr(6);
      std::unique_lock lock(mutex_);
      ++held_;
      released_.wait(lock, [&] { return stopping_ || releasedNames_.count(name) != 0; });
      --held_;
      if (stopping_) return;
      lock.unlock();
      SendAll(fd, Reply(200, name));
    } else if (t == "/silent") {
      // Until the client hangs up or the server stops.
      char buffer[256];
      while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
      }
    } else if (t == "/garbage") {
      SendAll(fd, "this is not a reply of any protocol\r\n\r\n{]");
    } else if (t == "/truncated") {
      SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
    } else if (t.starts_with("/bytes/")) {
      SendAll(fd, Reply(200, std::string(number("/bytes/"), 'x')));
    } else if (t.starts_with("/stream/")) {
      std::size_t left = number("/stream/");
      SendAll(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
      const std::string chunk(16384, 'y');
      while (left > 0) {
        const std::size_t n = std::min(left, chunk.size());
        const ssize_t sent = ::send(fd, chunk.data(), n, MSG_NOSIGNAL);
        if (sent <= 0) return;  // the client stopped reading and hung up
        left -= static_cast<std::size_t>(sent);
      }
    } else {
      SendAll(fd, Reply(404, "no such path"));
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::set<int> open_;
  std::vector<std::thread> connections_;
  std::vector<ReceivedRequest> received_;
  std::set<std::string> releasedNames_;
  int held_ = 0;
};

}  // namespace nettest
