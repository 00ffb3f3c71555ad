// Rich-text tag parsing.
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/core/Text.h"

namespace engine {
namespace {

// Cuts tagged text into runs of plain text and inline sprites. Parse scans from each '<' to its
// '>' and keeps a stack of open colours, whose top colours the text that follows. ParseSprite
// reads sprite tags through TakeValue, which consumes what it reads from the front of the view.
// Whatever is not understood goes back in as ordinary text, so bad markup never makes parsing
// fail. Prefixes compared here must be lower case, since only the text's side is lowered.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

// Tags are spaced with spaces only.
std::string_view TrimSpaces(std::string_view s) { return Trim(s, " "); }

// A value after '=': "quoted" or bare up to the next space. Consumes it from `s`.
bool TakeValue(std::string_view& s, std::string_view& value) {
  s = TrimSpaces(s);
  if (s.empty()) return false;
  if (s.front() == '"') {
    std::size_t end = s.find('"', 1);
    if (end == std::string_view::npos) return false;
    // An empty quoted value still returns true, unlike an empty bare one, so callers that need
    // content must check for it.
    value = s.substr(1, end - 1);
    s.remove_prefix(end + 1);
    return true;
  }
  std::size_t end = s.find(' ');
  value = s.substr(0, end);
  s.remove_prefix(end == std::string_view::npos ? s.size() : end);
  return !value.empty();
}

// The inside of <sprite...>: ="Name" [index=N] or name="Name" [index=N].
bool ParseSprite(std::string_view body, std::string& name, int& index) {
  body.remove_prefix(6);  // "sprite"
  // A space after "sprite" requires the name= form; without one, '=' must follow at once.
  if (!body.empty() && body.front() == ' ') {
    body = TrimSpaces(body);
    if (!StartsWithNoCase(body, "name")) return false;
    body.remove_prefix(4);
    body = TrimSpaces(body);
  }
  if (body.empty() || body.front() != '=') return false;
  body.remove_prefix(1);
  std::string_view value;
  if (!TakeValue(body, value) || value.empty()) return false;
  name = std::string(value);
  index = 0;
  body = TrimSpaces(body);
  if (body.empty()) return true;
  if (!StartsWithNoCase(body, "index")) return false;
  body = TrimSpaces(body.substr(5));
  if (body.empty() || body.front() != '=') return false;
  body.remove_prefix(1);
  // Anything left after the index value rejects the whole tag.
  if (!TakeValue(body, value) || !TrimSpaces(body).empty()) return false;
  const std::optional<int> number = ParseInt<int>(value);
  if (!number || *number < 0) return false;
  index = *number;
  return true;
}

}  // namespace

bool RichText::ParseHexColor(std::string_view text, glm::vec4& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text.front() != '#') return false;
  // Alpha starts at 1 and stays so for the seven-character form.
  float channels[4] = {0, 0, 0, 1};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    // The conversion stops at the first character that is not a hex digit, so "1g" would pass as 1
    // without the pointer check. A valid "80" becomes 128 / 255, about 0.5.
    if (ec != std::errc() || ptr != text.data() + i + 2) return false;
    channels[c] = static_cast<float>(value) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::vector<RichTextRun> RichText::Parse(std::string_view text, bool enabled) {
  std::vector<RichTextRun> runs;
  std::vector<glm::vec4> colors;  // open colour tags, innermost last

  auto appendText = [&](std::string_view piece) {
    if (piece.empty()) return;
    bool has = !colors.empty();
    glm::vec4 c = has ? colors.back() : glm::vec4(1.0f);
    // Joins text to the previous run when the colouring matches, so "a < b", added in three
    // pieces, ends as one run. A sprite run in between prevents the joining.
    if (!runs.empty() && runs.back().kind == RichTextRun::Kind::Text &&
        runs.back().hasColor == has && (!has || runs.back().color == c)) {
      runs.back().text.append(piece);
      return;
    }
    RichTextRun r;
    r.text = std::string(piece);
    r.hasColor = has;
    r.color = c;
    runs.push_back(std::move(r));
  };

  if (!enabled) {
    appendText(text);
    return runs;
  }
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      appendText(text.substr(i));
      break;
    }
    appendText(text.substr(i, open - i));
    std::size_t close = text.find('>', open + 1);
    std::size_t nextOpen = text.find('<', open + 1);
    // In "<<color=#FF0000>" the first '<' meets another before any '>', so it becomes text and
    // scanning resumes at the second, which still opens a tag.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      appendText(text.substr(open, 1));  // a lone '<' is just a character
      i = open + 1;
      continue;
    }
    std::string_view tag = text.substr(open, close - open + 1);
    std::string_view body = tag.substr(1, tag.size() - 2);
    bool understood = false;
    glm::vec4 c;
    if (StartsWithNoCase(body, "color=")) {
      std::string_view value = body.substr(6);
      // The length check keeps a single quote mark from counting as both the opening and the
      // closing one.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      if (ParseHexColor(value, c)) {
        colors.push_back(c);
        understood = true;
      }
    } else if (body.size() == 6 && StartsWithNoCase(body, "/color")) {
      // With no colour open, the closing tag is not understood and stays in the text.
      if (!colors.empty()) {
        colors.pop_back();
        understood = true;
      }
    } else if (StartsWithNoCase(body, "sprite")) {
      RichTextRun r;
      r.kind = RichTextRun::Kind::Sprite;
      if (ParseSprite(body, r.spriteName, r.spriteIndex)) {
        // The sprite run keeps hasColor false even inside a colour tag, as the open colours are
        // applied to text only.
        r.text = std::string(tag);
        runs.push_back(std::move(r));
        understood = true;
      }
    }
    if (!understood) appendText(tag);
    i = close + 1;
  }
  return runs;
}

}  // namespace engine
