// An HTTP server of the tests on 127.0.0.1 (a port the system picks) whose answer to each
// request the test decides: a reply with a status and a body, or one of a network's faults.
//
//   onlinetest::ScriptedServer server([](const onlinetest::Request& r) {
//     if (r.path == "/api/user/hit") return onlinetest::Answer::Json(R"({"success":true})");
//     return onlinetest::Answer::Silent();
//   });
//   settings.backendUrl = server.base();
//
// Faults: Silent (reads the request, never answers, until the client hangs up), Garbage (bytes
// that are no HTTP, then closed), Truncated (promises more body than it sends, then closed).
// Each connection is served by a thread of its own; all end with the server.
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

namespace onlinetest {

struct Request {
  std::string method;
  std::string path;
  std::string contentType;
  std::string body;
};

struct Answer {
  enum class Kind { Reply, Silent, Garbage, Truncated };
  Kind kind = Kind::Reply;
  int status = 200;
  std::string body;

  static Answer Json(std::string body, int status = 200) {
    return {Kind::Reply, status, std::move(body)};
  }
  static Answer Status(int status) { return {Kind::Reply, status, "status"}; }
  static Answer Silent() { return {Kind::Silent, 0, {}}; }
  static Answer Garbage() { return {Kind::Garbage, 0, {}}; }
  static Answer Truncated(std::string start) { return {Kind::Truncated, 200, std::move(start)}; }
};

// The decoded fields of an application/x-www-form-urlencoded body, in order.
inline std::vector<std::pair<std::string, std::string>> FormFields(std::string_view body) {
  const auto decode = [](std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '+') {
        out += ' ';
      } else if (text[i] == '%' && i + 2 < text.size()) {
        const std::string hex(text.substr(i + 1, 2));
        out += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
        i += 2;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  std::vector<std::pair<std::string, std::string>> fields;
  while (!body.empty()) {
    const std::size_t amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    const std::size_t eq = pair.find('=');
    fields.emplace_back(decode(pair.substr(0, eq)),
                        eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1)));
    if (amp == std::string_view::npos) break;
    body.remove_prefix(amp + 1);
  }
  return fields;
}

class ScriptedServer {
 public:
  using Handler = std::function<Answer(const Request&)>;

  explicit ScriptedServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0) {
      std::abort();  // the loopback interface is part of every test machine
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }

  ~ScriptedServer() {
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

  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  // "http://127.0.0.1:PORT", the form of the installation's base addresses.
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::vector<Request> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::vector<Request> received(std::string_view path) const {
    std::vector<Request> matching;
    for (const Request& r : received()) {
      if (r.path == path) matching.push_back(r);
    }
    return matching;
  }

  // An address on which nothing listens (its port was free a moment ago).
  static std::string RefusedBase() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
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

  static bool Read(int fd, Request& request) {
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
    request.path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    std::size_t length = 0;
    std::size_t lineStart = head.find("\r\n");
    while (lineStart != std::string::npos) {
      lineStart += 2;
      const std::size_t lineEnd = head.find("\r\n", lineStart);
      std::string line = head.substr(lineStart, lineEnd - lineStart);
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
    Request request;
    if (Read(fd, request)) {
      {
        std::lock_guard lock(mutex_);
        received_.push_back(request);
      }
      const Answer answer = handler_(request);
      switch (answer.kind) {
        case Answer::Kind::Reply:
          SendAll(fd, "HTTP/1.1 " + std::to_string(answer.status) +
                          " X\r\nContent-Type: application/json\r\nContent-Length: " +
                          std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                          answer.body);
          break;
        case Answer::Kind::Silent: {
          char buffer[256];
          while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
          }
          break;
        }
        case Answer::Kind::Garbage:
          SendAll(fd, "this is not a reply of any protocol\r\n\r\n{]");
          break;
        case Answer::Kind::Truncated:
          SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: " +
                          std::to_string(answer.body.size() + 100) + "\r\n\r\n" + answer.body);
          break;
      }
    }
    std::lock_guard lock(mutex_);
    open_.erase(fd);
    ::close(fd);
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  mutable std::mutex mutex_;
  bool stopping_ = false;
  std::set<int> open_;
  std::vector<std::thread> connections_;
  std::vector<Request> received_;
};

}  // namespace onlinetest
