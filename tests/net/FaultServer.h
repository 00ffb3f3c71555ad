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

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/LoopbackHttpServer.h"

namespace nettest {

using ReceivedRequest = testsupport::HttpRequest;

class FaultServer {
 public:
  FaultServer() = default;

  ~FaultServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    // The core, declared last, then hangs up and joins every connection.
  }

  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;

  int port() const { return core_.port(); }
  std::string Url(std::string_view path) const { return core_.base() + std::string(path); }

  std::vector<ReceivedRequest> Received() const { return core_.received(); }
  // Requests of /hold/... waiting for their release.
  int held() const {
    std::lock_guard lock(mutex_);
    return held_;
  }
  // Connections whose thread is still serving (a silent one ends when its client hangs up).
  int open() const { return core_.openConnections(); }
  void Release(const std::string& name) {
    {
      std::lock_guard lock(mutex_);
      releasedNames_.insert(name);
    }
    released_.notify_all();
  }

  // A port on which nothing listens (it was free a moment ago).
  static int ClosedPort() { return testsupport::LoopbackHttpServer::ClosedPort(); }

 private:
  void Answer(testsupport::HttpConnection& connection, const ReceivedRequest& request) {
    using testsupport::HttpReply;
    const std::string& t = request.target;
    auto number = [&t](std::string_view prefix) {
      return std::strtoul(t.c_str() + prefix.size(), nullptr, 10);
    };
    if (t.starts_with("/echo")) {
      connection.Send(HttpReply(200, request.method + "\n" + t + "\n" + request.contentType +
                                         "\n" + request.body));
    } else if (t.starts_with("/status/")) {
      const auto status = static_cast<int>(number("/status/"));
      connection.Send(HttpReply(status, "status " + std::to_string(status)));
    } else if (t.starts_with("/hold/")) {
      const std::string name = t.substr(6);
      std::unique_lock lock(mutex_);
      ++held_;
      released_.wait(lock, [&] { return stopping_ || releasedNames_.count(name) != 0; });
      --held_;
      if (stopping_) return;
      lock.unlock();
      connection.Send(HttpReply(200, name));
    } else if (t == "/silent") {
      connection.WaitForHangUp();
    } else if (t == "/garbage") {
      connection.Send("this is not a reply of any protocol\r\n\r\n{]");
    } else if (t == "/truncated") {
      connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
    } else if (t.starts_with("/bytes/")) {
      connection.Send(HttpReply(200, std::string(number("/bytes/"), 'x')));
    } else if (t.starts_with("/stream/")) {
      std::size_t left = number("/stream/");
      connection.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
      const std::string chunk(16384, 'y');
      while (left > 0) {
        const std::size_t n = std::min(left, chunk.size());
        if (!connection.Send(std::string_view(chunk).substr(0, n))) return;  // the client hung up
        left -= n;
      }
    } else {
      connection.Send(HttpReply(404, "no such path"));
    }
  }

  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::set<std::string> releasedNames_;
  int held_ = 0;
  testsupport::LoopbackHttpServer core_{
      [this](testsupport::HttpConnection& c, const ReceivedRequest& r) { Answer(c, r); }};
};

}  // namespace nettest
