// Fuzz target: reading HTTP requests off a connection. An input is the bytes a client sends;
// they are read as the server would, request after request, once all at once and once a byte
// at a time. Both must see the same requests and the same refusal (the reader may not depend on
// how the bytes were split), every refusal must be a known status, and every request read must
// be one the server can take: a token method, a path, a body within the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/server/HttpRequestReader.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// What the reader made of the bytes: each request as method, target, body and whether it keeps
// the connection, then the refusal that ended them (or none).
std::vector<std::string> Read(std::string_view bytes, std::size_t piece) {
  server::HttpRequestReader::Limits limits;
  limits.body = 4096;  // small, so the fuzzer reaches the limit
  server::HttpRequestReader reader(limits);
  std::vector<std::string> seen;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::string_view next = bytes.substr(at, piece);
    const std::size_t taken = reader.Feed(next);
    Check(taken <= next.size());
    at += taken;
    if (reader.state() == server::HttpRequestReader::State::Complete) {
      const server::HttpRequest& request = reader.request();
      Check(!request.method.empty() && !request.path.empty() && request.path[0] == '/');
      Check(request.body.size() <= limits.body);
      seen.push_back(request.method + " " + request.target + " " + request.body +
                     (request.keepAlive ? " keep" : " close"));
      reader.Reset();
      continue;
    }
    if (reader.state() == server::HttpRequestReader::State::Failed) {
      const int status = reader.status();
      Check(status == 400 || status == 413 || status == 414 || status == 417 || status == 431);
      Check(!reader.error().empty());
      seen.push_back("refused " + std::to_string(status));
      return seen;
    }
    Check(taken == next.size());  // a reader still reading takes all it is given
  }
  seen.push_back(reader.started() ? "unfinished" : "between requests");
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(Read(bytes, bytes.size() + 1) == Read(bytes, 1));
  return 0;
}
