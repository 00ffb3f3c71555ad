// Builds a message from text and numbers by appending, the one way we put log lines together.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

inline void AppendPart(std::string& out, std::string_view text) { out.append(text); }
inline void AppendPart(std::string& out, char c) { out.push_back(c); }
template <std::integral T>
void AppendPart(std::string& out, T value) {
  out.append(std::to_string(value));
}

template <class... Parts>
std::string Join(const Parts&... parts) {
  std::string out;
  (AppendPart(out, parts), ...);
  return out;
}
