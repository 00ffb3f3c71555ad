// Case folding for the request readers: header names, tokens and media types compare in lower case.
#pragma once

#include <string>
#include <string_view>

namespace server {

// ASCII letters in lower case, every other byte as it is (HTTP's names and tokens are ASCII).
inline std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace server
