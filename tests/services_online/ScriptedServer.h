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

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/LoopbackHttpServer.h"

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

  explicit ScriptedServer(Handler handler)
      : handler_(std::move(handler)),
        core_([this](testsupport::HttpConnection& c, const testsupport::HttpRequest& r) {
          Serve(c, r);
        }) {}

  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  // "http://127.0.0.1:PORT", the form of the installation's base addresses.
  std::string base() const { return core_.base(); }

  std::vector<Request> received() const {
    std::vector<Request> requests;
    for (const testsupport::HttpRequest& r : core_.received()) requests.push_back(FromHttp(r));
    return requests;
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
    return "http://127.0.0.1:" + std::to_string(testsupport::LoopbackHttpServer::ClosedPort());
  }

 private:
  static Request FromHttp(const testsupport::HttpRequest& r) {
    return {r.method, r.target, r.contentType, r.body};
  }

  void Serve(testsupport::HttpConnection& connection, const testsupport::HttpRequest& request) {
    const Answer answer = handler_(FromHttp(request));
    switch (answer.kind) {
      case Answer::Kind::Reply:
        connection.Send(testsupport::HttpReply(answer.status, answer.body, "application/json"));
        break;
      case Answer::Kind::Silent:
        connection.WaitForHangUp();
        break;
      case Answer::Kind::Garbage:
        connection.Send("this is not a reply of any protocol\r\n\r\n{]");
        break;
      case Answer::Kind::Truncated:
        connection.Send("HTTP/1.1 200 OK\r\nContent-Length: " +
                        std::to_string(answer.body.size() + 100) + "\r\n\r\n" + answer.body);
        break;
    }
  }

  Handler handler_;
  testsupport::LoopbackHttpServer core_;  // last: it stops before the handler goes
};

}  // namespace onlinetest
