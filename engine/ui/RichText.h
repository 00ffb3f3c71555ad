// Splits a text with rich-text tags into runs: <color=#RRGGBB>...</color> (or #RRGGBBAA;
// colour tags nest) and inline sprites <sprite="Star" index=0>. A tag that is malformed,
// unknown or closes nothing stays in the text as it was written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct RichTextRun {
  enum class Kind { Text, Sprite };
  Kind kind = Kind::Text;
  std::string text;          // UTF-8 for Text runs; the tag as written for Sprite runs
  bool hasColor = false;     // false: the text's own colour
  glm::vec4 color{1.0f};
  std::string spriteName;    // Sprite runs
  int spriteIndex = 0;

  bool operator==(const RichTextRun&) const = default;
};

class RichText {
 public:
  // With `enabled` false the whole text is one plain run.
  static std::vector<RichTextRun> Parse(std::string_view text, bool enabled = true);
  // "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); false for anything else.
  static bool ParseHexColor(std::string_view text, glm::vec4& out);
};

}  // namespace engine
