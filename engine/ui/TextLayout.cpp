// Line breaking and alignment of laid-out text.
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteRegistry.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t cp = extra > 0 ? (b & (0x3F >> extra)) : 0;
    bool ok = extra > 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      ok = (c >> 6) == 2;
      cp = (cp << 6) | (c & 0x3F);
    }
    // The shortest form only (a longer one could hide a '<' or a line break), and no UTF-16
    // surrogates.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kSmallest[extra] || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok || cp > 0x10FFFF) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

void TextLayout::Build(const std::vector<RichTextRun>& runs, Font& font,
                       const SpriteRegistry* sprites, const TextLayoutSettings& settings) {
  items_.clear();
  lines_.clear();
  float size = std::max(settings.fontSize, 0.0f);
  const FontStyle style = settings.style;
  ascent_ = font.Ascent(size, style);
  descent_ = font.Descent(size, style);
  lineHeight_ = font.LineHeight(size, style) * settings.lineSpacing;

  // Items in reading order, with their colours; a newline is an item of its own.
  auto addText = [&](const std::string& utf8, const glm::vec4& color) {
    for (char32_t cp : DecodeUtf8(utf8)) {
      if (cp == U'\r') continue;
      Item it;
      it.codepoint = cp;
      it.color = color;
      items_.push_back(it);
    }
  };
  for (const RichTextRun& run : runs) {
    glm::vec4 color = settings.color;
    if (run.hasColor) color = {run.color.x, run.color.y, run.color.z, run.color.w * settings.color.w};
    if (run.kind == RichTextRun::Kind::Text) {
      addText(run.text, color);
      continue;
    }
    auto sprite = sprites ? sprites->Find(run.spriteName, run.spriteIndex) : nullptr;
    if (!sprite) {
      Log::Warning("Text: no sprite '" + run.spriteName + "' index " +
                   std::to_string(run.spriteIndex) + "; the tag shows as text");
      addText(run.text, color);
      continue;
    }
    Item it;
    it.sprite = sprite;
    // An inline sprite stands as tall as the font, on the descent line, keeping its shape.
    float h = ascent_ - descent_;
    glm::vec2 ps = sprite->size();
    it.size = {ps.y > 0 ? h * ps.x / ps.y : h, h};
    it.advance = it.size.x;
    it.color = {1.0f, 1.0f, 1.0f, settings.color.w};
    items_.push_back(it);
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& it = items_[i];
    if (it.sprite || it.codepoint == U'\n') continue;
    it.advance = font.Advance(it.codepoint, size, style);
    if (i + 1 < items_.size() && !items_[i + 1].sprite) {
      it.advance += font.Kerning(it.codepoint, items_[i + 1].codepoint, size, style);
    }
  }

  // Greedy breaking: a line ends at '\n', or at the last space before the item that would
  // overflow; a line with no space breaks before that item.
  const bool wrap = settings.wrapWidth > 0.0f;
  auto isSpace = [&](int i) { return !items_[i].sprite && items_[i].codepoint == U' '; };
  auto endLine = [&](int first, int end) {  // items [first, end)
    Line l;
    l.first = first;
    l.count = end - first;
    int last = end - 1;
    while (last >= first && isSpace(last)) --last;
    for (int k = first; k <= last; ++k) l.width += items_[k].advance;
    lines_.push_back(l);
  };
  int n = static_cast<int>(items_.size());
  int lineStart = 0;
  int lastSpace = -1;
  float x = 0.0f;
  for (int i = 0; i < n; ++i) {
    Item& it = items_[i];
    if (!it.sprite && it.codepoint == U'\n') {
      endLine(lineStart, i);
      it.line = static_cast<int>(lines_.size()) - 1;
      lineStart = i + 1;
      lastSpace = -1;
      x = 0.0f;
      continue;
    }
    const auto overflows = [&] { return x + it.advance > settings.wrapWidth + 0.001f; };
    if (wrap && !isSpace(i) && i > lineStart && overflows()) {
      int breakAt = lastSpace >= lineStart ? lastSpace + 1 : i;
      endLine(lineStart, breakAt);
      lineStart = breakAt;
      lastSpace = -1;
      x = 0.0f;
      for (int k = lineStart; k < i; ++k) x += items_[k].advance;
      // The word that moved down may be wider than a line itself: it breaks here too.
      if (i > lineStart && overflows()) {
        endLine(lineStart, i);
        lineStart = i;
        x = 0.0f;
      }
    }
    if (isSpace(i)) lastSpace = i;
    x += it.advance;
  }
  endLine(lineStart, n);

  // Pens relative to the first line's left end on its baseline; Align moves them.
  width_ = 0.0f;
  for (std::size_t li = 0; li < lines_.size(); ++li) {
    Line& l = lines_[li];
    float pen = 0.0f;
    for (int k = l.first; k < l.first + l.count; ++k) {
      items_[k].pen = {pen, -lineHeight_ * static_cast<float>(li)};
      items_[k].line = static_cast<int>(li);
      pen += items_[k].advance;
    }
    l.baseline = -lineHeight_ * static_cast<float>(li);
    width_ = std::max(width_, l.width);
  }
  height_ = (ascent_ - descent_) + lineHeight_ * static_cast<float>(lines_.size() - 1);
}

void TextLayout::Align(const Rect& rect, TextAlignment alignment) {
  int a = static_cast<int>(alignment);
  int column = a % 3;  // 0 left, 1 centre, 2 right
  int row = a / 3;     // 0 top, 1 middle, 2 bottom
  float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + height_ * 0.5f : rect.yMin() + height_;
  float firstBaseline = top - ascent_;
  for (std::size_t li = 0; li < lines_.size(); ++li) {
    Line& l = lines_[li];
    float x = column == 0 ? rect.xMin() : column == 1 ? rect.center().x - l.width * 0.5f : rect.xMax() - l.width;
    float baseline = firstBaseline - lineHeight_ * static_cast<float>(li);
    float dx = x - l.x;
    float dy = baseline - l.baseline;
    for (int k = l.first; k < l.first + l.count; ++k) items_[k].pen += glm::vec2(dx, dy);
    l.x = x;
    l.baseline = baseline;
  }
}

}  // namespace engine
