// A text label: size, face (regular or bold), alignment, word wrap, line spacing, colour and
// rich text (colour tags and inline sprites from the UI system's sprite registry).
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Cloneable<Text, Graphic> {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  // Regular for body text, Bold for titles; layout, wrapping and glyphs follow the face.
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { fontStyle_ = style; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a) { alignment_ = a; }
  bool wordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on);
  bool richText() const { return richText_; }
  void SetRichText(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);

  // The layout for the element's current rectangle (built again only when something changed).
  const TextLayout& layout();
  // Width and height the text needs without wrapping, in canvas units.
  float preferredWidth();
  float preferredHeight();

  void Paint(const UiDrawContext& ctx) override;

 private:
  const TextLayout& LayoutFor(const Rect& rect, Font& font, const SpriteRegistry* sprites);

  std::string text_;
  float fontSize_ = 36.0f;  // canvas units
  FontStyle fontStyle_ = FontStyle::Regular;
  TextAlignment alignment_ = TextAlignment::TopLeft;
  bool wordWrap_ = true;
  bool richText_ = true;
  float lineSpacing_ = 1.0f;  // multiplies the font's line height

  // Cache: the runs of text_ and the layout for the settings it was built with.
  bool runsDirty_ = true;
  std::vector<RichTextRun> runs_;
  bool layoutDirty_ = true;
  TextLayoutSettings built_;
  std::uint64_t builtSprites_ = 0;  // registry version when built: tags may resolve anew
  TextLayout layout_;
  struct Quad {
    Rect rect;
    glm::vec4 uv;
    glm::vec4 color;
    const Sprite* sprite;
  };
  std::vector<Quad> quadScratch_;  // reused by Paint
};

}  // namespace engine
