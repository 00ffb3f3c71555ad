// Form encoding and the choice of transport: the factory set, else the build's own.
#include "engine/net/HttpTransport.h"

#include <utility>

namespace engine {

namespace {

// Turns form fields into a request body and decides which transport the next client gets. The
// factory lives in a function-local static, built on first use, so other static initialisers may
// set it safely early; SetHttpTransportFactory replaces it and CreateHttpTransport reads it.
HttpTransportFactory& Factory() {
  static HttpTransportFactory factory;  // empty: the build's own
  return factory;
}

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Without the cast, bytes from 0x80 up could be negative and index kHex out of range. Byte
    // 0xC3 gives 12 and 3, so "%C3".
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string FormEncode(const HttpFormFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += PercentEncode(name);
    out += '=';
    out += PercentEncode(value);
  }
  return out;
}

void SetHttpTransportFactory(HttpTransportFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<HttpTransport> CreateHttpTransport() {
  if (Factory()) return Factory()();
  return CreatePlatformHttpTransport();
}

}  // namespace engine
