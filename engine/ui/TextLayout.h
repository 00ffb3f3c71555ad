// Lays rich-text runs out in lines: glyph and sprite positions, word wrap at spaces (a word
// wider than the line breaks between characters), '\n' breaks, alignment inside a rectangle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteRegistry;

enum class TextAlignment {
  TopLeft, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight,
};

struct TextLayoutSettings {
  float fontSize = 36.0f;     // canvas units from the highest ascent to the lowest descent
  float wrapWidth = 0.0f;     // canvas units; 0 or less: lines break only at '\n'
  float lineSpacing = 1.0f;   // multiplies the font's line height
  glm::vec4 color{1.0f};      // of text outside colour tags
  FontStyle style = FontStyle::Regular;  // the face: advances, kerning and metrics follow it
  bool operator==(const TextLayoutSettings&) const = default;
};

class TextLayout {
 public:
  struct Item {
    char32_t codepoint = 0;                 // 0 for a sprite
    std::shared_ptr<const Sprite> sprite;   // inline sprite, or null
    glm::vec2 pen{0.0f};     // element space: x of the item's left, y of its baseline
    glm::vec2 size{0.0f};    // the sprite's box (glyphs take theirs from the font)
    float advance = 0.0f;
    glm::vec4 color{1.0f};
    int line = 0;
  };
  struct Line {
    int first = 0;       // index into items
    int count = 0;
    float width = 0.0f;  // without trailing spaces
    float x = 0.0f;      // left edge after alignment
    float baseline = 0.0f;
  };

  // Unknown sprites stay in the text as the tag that named them (with one log line).
  void Build(const std::vector<RichTextRun>& runs, Font& font, const SpriteRegistry* sprites,
             const TextLayoutSettings& settings);
  // Places the lines inside `rect` (element space).
  void Align(const Rect& rect, TextAlignment alignment);

  const std::vector<Item>& items() const { return items_; }
  const std::vector<Line>& lines() const { return lines_; }
  // The widest line and the height of all lines, in canvas units.
  float width() const { return width_; }
  float height() const { return height_; }
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }

 private:
  std::vector<Item> items_;
  std::vector<Line> lines_;
  float width_ = 0.0f;
  float height_ = 0.0f;
  float ascent_ = 0.0f;
  float descent_ = 0.0f;
  float lineHeight_ = 0.0f;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
