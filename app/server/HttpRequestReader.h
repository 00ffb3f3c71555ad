// Reading HTTP/1.1 requests off a connection, bytes as they come (one at a time, or several
// requests at once): the request line, the headers and the body, strictly. Anything that is
// not plainly one request (a second or unreadable Content-Length, Content-Length beside
// Transfer-Encoding, folded or broken headers, a missing Host) is refused with its status, so
// no two readers of the same bytes could see different requests. Pure: no sockets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpRequest {
  std::string method;
  std::string target;  // as sent
  std::string path;    // the target without its query
  int minorVersion = 1;  // HTTP/1.0 or HTTP/1.1
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;
  bool keepAlive = true;

  // The value of header `lowerName`, "" when absent.
  std::string Header(std::string_view lowerName) const;
};

class HttpRequestReader {
 public:
  enum class State { Head, Body, Complete, Failed };
  struct Limits {
    std::size_t requestLine = 8u << 10;  // 414 past it
    std::size_t head = 16u << 10;        // request line and headers; 431 past it
    std::size_t body = 1u << 20;         // 413 past it
  };

  HttpRequestReader() = default;
  explicit HttpRequestReader(Limits limits) : limits_(limits) {}

  // Reads from `bytes` and returns how many it took; it stops at the end of a request (the rest
  // belongs to the next one) and takes nothing once Complete or Failed.
  std::size_t Feed(std::string_view bytes);
  State state() const { return state_; }
  // Whether a byte of this request has arrived (empty lines between requests do not count).
  bool started() const { return started_; }
  // With Complete.
  const HttpRequest& request() const { return request_; }
  // With Failed: the status to answer (400, 413, 414, 417, 431) and why.
  int status() const { return status_; }
  const std::string& error() const { return error_; }
  // True once, when the head asked for "100 Continue" and the body is still to come.
  bool TakeContinue();
  // Ready for the next request on the same connection.
  void Reset();

 private:
  void Fail(int status, std::string why);
  void ParseHead();
  std::size_t FeedBody(std::string_view bytes);
  std::size_t FeedChunked(std::string_view bytes);

  Limits limits_;
  State state_ = State::Head;
  bool started_ = false;
  std::string head_;
  HttpRequest request_;
  int status_ = 0;
  std::string error_;
  bool chunked_ = false;
  std::size_t remaining_ = 0;  // body bytes still due (Content-Length), or of this chunk
  bool continueDue_ = false;
  // Chunked bodies: where in a chunk the reader is.
  enum class Chunk { Size, Data, DataEnd, Trailer };
  Chunk chunk_ = Chunk::Size;
  std::string line_;
  bool requestLineDone_ = false;
  int methodLength_ = 0;  // bytes of the method so far; -1 once its space has come
};

}  // namespace server
