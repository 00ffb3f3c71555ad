// Reading HTTP/1.1 requests strictly, bytes as they come.
#include "app/server/HttpRequestReader.h"

#include <algorithm>
#include <cctype>

#include "app/server/HttpText.h"

namespace server {

namespace {

bool IsTokenChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isalnum(u)) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// The empty check is needed because all_of holds for an empty range, which would let a header line
// such as ": x" pass with no name.
bool IsToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The comma-separated tokens of a header such as Connection, in lower case.
bool HasToken(std::string_view value, std::string_view token) {
  // Each round takes the piece before the next comma; with none left, substr takes all that
  // remains and the loop ends. "Keep-Alive, Close" yields "keep-alive", then "close". `token` must
  // itself be in lower case to match.
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    if (LowerAscii(Trim(value.substr(0, comma))) == token) return true;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

// The first match wins, so ParseHead counts the headers that may not repeat before it asks for
// their value here.
std::string HttpRequest::Header(std::string_view lowerName) const {
  for (const auto& [name, value] : headers) {
    if (name == lowerName) return value;
  }
  return {};
}

void HttpRequestReader::Reset() {
  state_ = State::Head;
  started_ = false;
  head_.clear();
  request_ = {};
  status_ = 0;
  error_.clear();
  chunked_ = false;
  // ParseHead takes zero here, with no chunked body, to mean that no body follows, so a count left
  // from an earlier request would make it wait for bytes that never come.
  remaining_ = 0;
  continueDue_ = false;
  chunk_ = Chunk::Size;
  line_.clear();
  requestLineDone_ = false;
  methodLength_ = 0;
}

// Leaving Head or Body is what ends the loops in Feed and FeedChunked; only Reset leads out of
// Failed.
void HttpRequestReader::Fail(int status, std::string why) {
  state_ = State::Failed;
  status_ = status;
  error_ = std::move(why);
}

// The flag is dropped even when the answer is false: if the whole body came along with the head,
// the state is already Complete and no interim reply is owed.
bool HttpRequestReader::TakeContinue() {
  const bool due = continueDue_ && state_ == State::Body;
  continueDue_ = false;
  return due;
}

// The head is taken byte by byte, so its end is found exactly and body bytes in the same call go
// on to FeedBody or FeedChunked. All progress is kept in members, so a request may be split
// between calls at any byte.
std::size_t HttpRequestReader::Feed(std::string_view bytes) {
  std::size_t taken = 0;
  while (taken < bytes.size() && state_ == State::Head) {
    const char c = bytes[taken++];
    // Empty lines before a request (a client's stray CRLF after a body) are skipped.
    if (head_.empty() && (c == '\r' || c == '\n')) continue;
    started_ = true;
    head_.push_back(c);
    // The request line is judged as it comes, so bytes that are no HTTP are answered at once
    // rather than when a line would have ended.
    if (!requestLineDone_) {
      if (c == '\n') {
        requestLineDone_ = true;
      } else if (methodLength_ >= 0) {
        // For "GET " the count goes 1, 2, 3 and the space turns it into -1, which moves later
        // bytes to the target and version check below. A space as the very first byte falls
        // through to the failure, as does the 33rd byte of a method.
        if (c == ' ' && methodLength_ > 0) {
          methodLength_ = -1;
        } else if (!IsTokenChar(c) || ++methodLength_ > 32) {
          Fail(400, "bytes that are no HTTP request");
          break;
        }
      } else if (c != ' ' && c != '\r' &&
                 (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) >= 0x7F)) {
        Fail(400, "bytes that are no HTTP request");
        break;
      }
    }
    if (c == '\n') {
      const bool ends = head_.size() >= 2 && (head_.compare(head_.size() - 2, 2, "\n\n") == 0 ||
                                              (head_.size() >= 4 &&
                                               head_.compare(head_.size() - 4, 4, "\r\n\r\n") == 0));
      if (ends) {
        // ParseHead always leaves the Head state, for Body, Complete or Failed, so the size checks
        // below must not run after it and replace its verdict.
        ParseHead();
        break;
      }
    }
    // Until the first line feed, all of head_ is the request line: with the default limit, byte
    // 8193 without one gives 414. After that only the total counts.
    if (head_.find('\n') == std::string::npos && head_.size() > limits_.requestLine) {
      Fail(414, "the request line is too long");
    } else if (head_.size() > limits_.head) {
      Fail(431, "the request's headers are too large");
    }
  }
  if (state_ == State::Body && taken < bytes.size()) {
    taken += chunked_ ? FeedChunked(bytes.substr(taken)) : FeedBody(bytes.substr(taken));
  }
  return taken;
}

void HttpRequestReader::ParseHead() {
  // Lines end in CRLF; a bare LF is read as one too. A CR anywhere else is no HTTP.
  std::vector<std::string_view> lines;
  // These views point into head_, which therefore must stay untouched until everything needed has
  // been copied into request_.
  std::string_view rest(head_);
  while (!rest.empty()) {
    // A line feed is always found, because Feed calls this only when head_ ends in one; so end + 1
    // never runs past the text.
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\r') != std::string_view::npos) return Fail(400, "a stray carriage return");
    lines.push_back(line);
    rest.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) return Fail(400, "no request line");

  // METHOD SP target SP HTTP/1.x, single spaces.
  const std::string_view line = lines[0];
  const std::size_t first = line.find(' ');
  const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) {
    return Fail(400, "the request line is no HTTP");
  }
  const std::string_view method = line.substr(0, first);
  // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 bytes "/a?x=1"
  // and the path becomes "/a".
  const std::string_view target = line.substr(first + 1, second - first - 1);
  const std::string_view version = line.substr(second + 1);
  if (!IsToken(method)) return Fail(400, "the request line is no HTTP");
  if (version == "HTTP/1.1") {
    request_.minorVersion = 1;
  } else if (version == "HTTP/1.0") {
    request_.minorVersion = 0;
  } else {
    return Fail(400, "not HTTP/1.0 or HTTP/1.1");
  }
  if (target.empty() || target.front() != '/' ||
      std::any_of(target.begin(), target.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u >= 0x7F;
      })) {
    return Fail(400, "the request target is no path");
  }
  request_.method = std::string(method);
  request_.target = std::string(target);
  request_.path = std::string(target.substr(0, target.find('?')));

  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view header = lines[i];
    if (header.front() == ' ' || header.front() == '\t') {
      return Fail(400, "a folded header line");
    }
    const std::size_t colon = header.find(':');
    // The name is not trimmed, so "Host : a", with a space before the colon, is refused.
    if (colon == std::string_view::npos || !IsToken(header.substr(0, colon))) {
      return Fail(400, "a header line is no header");
    }
    const std::string_view value = Trim(header.substr(colon + 1));
    // A tab inside a value is allowed, and bytes from 0x80 up pass unchanged.
    if (std::any_of(value.begin(), value.end(), [](char c) {
          const auto u = static_cast<unsigned char>(c);
          return (u < 0x20 && c != '\t') || u == 0x7F;
        })) {
      return Fail(400, "a control character in a header");
    }
    request_.headers.emplace_back(LowerAscii(header.substr(0, colon)), std::string(value));
  }

  std::size_t lengths = 0;
  std::size_t encodings = 0;
  std::size_t hosts = 0;
  for (const auto& [name, value] : request_.headers) {
    lengths += name == "content-length";
    encodings += name == "transfer-encoding";
    hosts += name == "host";
  }
  if (request_.minorVersion == 1 && hosts != 1) {
    return Fail(400, hosts == 0 ? "no Host header" : "more than one Host header");
  }
  // Two readers of these bytes (a proxy in front, and us) must never see two different requests.
  if (lengths > 1) return Fail(400, "Content-Length given more than once");
  if (lengths == 1 && encodings > 0) {
    return Fail(400, "Content-Length together with Transfer-Encoding");
  }
  if (encodings > 1) return Fail(400, "Transfer-Encoding given more than once");
  if (encodings == 1) {
    if (request_.minorVersion == 0) return Fail(400, "Transfer-Encoding in an HTTP/1.0 request");
    // The whole value must match, so "gzip, chunked" is refused too: no other coding is undone
    // here.
    if (LowerAscii(request_.Header("transfer-encoding")) != "chunked") {
      return Fail(400, "a Transfer-Encoding other than chunked");
    }
    chunked_ = true;
  } else if (lengths == 1) {
    const std::string value = request_.Header("content-length");
    // Eighteen digits always fit in 64 bits, so stoull cannot overflow. The digit check also stops
    // "+5" and "-5", which stoull would accept.
    if (value.empty() || value.size() > 18 ||
        !std::all_of(value.begin(), value.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
      return Fail(400, "Content-Length is no length");
    }
    remaining_ = static_cast<std::size_t>(std::stoull(value));
    if (remaining_ > limits_.body) return Fail(413, "the request is too large");
  }

  const std::string connection = request_.Header("connection");
  request_.keepAlive = request_.minorVersion == 1 ? !HasToken(connection, "close")
                                                  : HasToken(connection, "keep-alive");
  const std::string expect = LowerAscii(request_.Header("expect"));
  if (!expect.empty() && expect != "100-continue") return Fail(417, "an unknown expectation");

  head_.clear();
  // A request without a body must complete here, since FeedBody runs only when more bytes arrive.
  if (!chunked_ && remaining_ == 0) {
    state_ = State::Complete;
    return;
  }
  continueDue_ = !expect.empty();
  state_ = State::Body;
}

std::size_t HttpRequestReader::FeedBody(std::string_view bytes) {
  // With 10 bytes due and 14 given, 10 are taken and the other 4 stay with the caller for the next
  // request.
  const std::size_t take = std::min(bytes.size(), remaining_);
  request_.body.append(bytes.data(), take);
  remaining_ -= take;
  if (remaining_ == 0) state_ = State::Complete;
  return take;
}

// The parts go round as Size, Data, DataEnd and back to Size, until a size of zero leads to
// Trailer. "5\r\nhello\r\n0\r\n\r\n" gives the body "hello", and the last empty line completes it.
std::size_t HttpRequestReader::FeedChunked(std::string_view bytes) {
  std::size_t taken = 0;
  while (taken < bytes.size() && state_ == State::Body) {
    if (chunk_ == Chunk::Data) {
      const std::size_t take = std::min(bytes.size() - taken, remaining_);
      if (request_.body.size() + take > limits_.body) {
        Fail(413, "the request is too large");
        break;
      }
      request_.body.append(bytes.data() + taken, take);
      taken += take;
      remaining_ -= take;
      if (remaining_ == 0) chunk_ = Chunk::DataEnd;
      continue;
    }
    // The other parts are lines: a chunk's size, the CRLF after its data, the trailers.
    const char c = bytes[taken++];
    // The partial line lives in a member, so a size line cut between two calls is joined again.
    line_.push_back(c);
    if (line_.size() > 1024) {
      Fail(400, "a broken chunked body");
      break;
    }
    if (c != '\n') continue;
    std::string_view text(line_);
    text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (chunk_ == Chunk::DataEnd) {
      // Anything before the line end here means the chunk held more data than its size said.
      if (!text.empty()) {
        Fail(400, "a broken chunked body");
        break;
      }
      chunk_ = Chunk::Size;
    } else if (chunk_ == Chunk::Size) {
      // Whatever follows a semicolon is ignored: "1a;x=y" is a chunk of 26 bytes.
      const std::string_view size = Trim(text.substr(0, text.find(';')));
      // Eight hex digits are at most 4294967295, which unsigned long can always hold, so stoul
      // does not throw. "0x10" fails on its x.
      if (size.empty() || size.size() > 8 ||
          !std::all_of(size.begin(), size.end(),
                       [](char h) { return std::isxdigit(static_cast<unsigned char>(h)); })) {
        Fail(400, "a broken chunked body");
        break;
      }
      remaining_ = std::stoul(std::string(size), nullptr, 16);
      // The announced size is judged before its data comes: with the default limit of 1048576, a
      // body of 1048570 bytes and a chunk size of "a" make 1048580 and give 413.
      if (request_.body.size() + remaining_ > limits_.body) {
        Fail(413, "the request is too large");
        break;
      }
      chunk_ = remaining_ == 0 ? Chunk::Trailer : Chunk::Data;
    } else if (text.empty()) {
      // Trailer lines that are not empty are read and dropped; they never reach the request's
      // headers.
      state_ = State::Complete;  // the empty line after the last chunk's trailers
    }
    line_.clear();
  }
  return taken;
}

}  // namespace server
