// Reading numbers and pieces out of text: option values, configuration values, record fields.
// Nothing here reads the machine's locale, so a text reads the same on every device.
#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

// The characters Trim takes off by default: spaces, tabs and line ends.
inline constexpr std::string_view kWhitespace = " \t\n\r";

// The text without the given characters at either end.
std::string_view Trim(std::string_view text, std::string_view characters = kWhitespace);

// Every piece between separators, empty ones included: "a//b" is three pieces, "" is one.
std::vector<std::string_view> Split(std::string_view text, char separator);

// The whole text as a decimal integer of T: digits with a leading "-" for a signed T, nothing
// before or after them, and a value that fits T; anything else is nothing.
template <std::integral T>
std::optional<T> ParseInt(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, fault] = std::from_chars(text.data(), end, value, 10);
  if (text.empty() || fault != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The whole text as a finite decimal number with "." as its separator ("1.5", "-2", "1e-3");
// hexadecimal, "inf", "nan" and numbers beyond float are nothing.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace engine
