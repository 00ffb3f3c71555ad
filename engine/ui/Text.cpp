// Text layout caching and glyph drawing.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Turns a string into drawn quads by way of parsed runs and a cached layout. The setters only
// store values or mark the runs dirty; the work waits for LayoutFor, which Paint and layout()
// share. Paint then bakes the glyphs, fetches the atlas and draws. The preferred sizes use a
// layout of their own and leave the cache alone.
void Text::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  runsDirty_ = true;
}
void Text::SetFontSize(float size) { fontSize_ = std::max(size, 0.0f); }
void Text::SetWordWrap(bool on) { wordWrap_ = on; }
void Text::SetRichText(bool on) {
  if (on != richText_) runsDirty_ = true;
  richText_ = on;
}
void Text::SetLineSpacing(float spacing) { lineSpacing_ = std::max(spacing, 0.0f); }

const TextLayout& Text::LayoutFor(const Rect& rect, Font& font, const SpriteRegistry* sprites) {
  if (runsDirty_) {
    runs_ = RichText::Parse(text_, richText_);
    runsDirty_ = false;
    layoutDirty_ = true;
  }
  TextLayoutSettings s;
  s.fontSize = fontSize_;
  // Zero means no wrapping to the layout, so a rectangle of no width is held at 0.001 and still
  // wraps.
  s.wrapWidth = wordWrap_ ? std::max(rect.width, 0.001f) : 0.0f;
  s.lineSpacing = lineSpacing_;
  s.color = color() * stateTint();
  s.style = fontStyle_;
  const std::uint64_t spritesVersion = sprites ? sprites->version() : 0;
  // The tint is part of the colour in s, so a changed tint rebuilds the layout too; the
  // rectangle's height and position do not, as Align handles them.
  if (layoutDirty_ || !(s == built_) || spritesVersion != builtSprites_) {
    layout_.Build(runs_, font, sprites, s);
    built_ = s;
    builtSprites_ = spritesVersion;
    layoutDirty_ = false;
  }
  // Align shifts items by the difference from where they last stood, so repeating it on a cached
  // layout does not add up.
  layout_.Align(rect, alignment_);
  return layout_;
}

const TextLayout& Text::layout() {
  UiSystem& ui = engine().System<UiSystem>();
  Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  return LayoutFor(r, ui.font(), &ui.sprites());
}

float Text::preferredWidth() {
  UiSystem& ui = engine().System<UiSystem>();
  TextLayout l;
  l.Build(RichText::Parse(text_, richText_), ui.font(), &ui.sprites(),
          {fontSize_, 0.0f, lineSpacing_, color(), fontStyle_});
  return l.width();
}

float Text::preferredHeight() {
  UiSystem& ui = engine().System<UiSystem>();
  Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  TextLayout l;
  l.Build(RichText::Parse(text_, richText_), ui.font(), &ui.sprites(),
          {fontSize_, wordWrap_ ? std::max(r.width, 0.001f) : 0.0f, lineSpacing_, color(),
           fontStyle_});
  return l.height();
}

void Text::Paint(const UiDrawContext& ctx) {
  if (!ctx.font || !ctx.painter || text_.empty()) return;
  const TextLayout& l = LayoutFor(ctx.rect, *ctx.font, ctx.sprites);
  // Glyphs are baked at the size they cover on screen so they stay sharp at any scale.
  float pixelsPerUnit = glm::length(glm::vec2(ctx.toScreen[1]));
  // At 1.5 screen pixels a unit, size 36 is baked at 54 pixels.
  int pixelSize = static_cast<int>(std::lround(fontSize_ * pixelsPerUnit));
  if (pixelSize < 1) return;
  std::vector<Quad>& quads = quadScratch_;
  quads.clear();
  for (const TextLayout::Item& it : l.items()) {
    glm::vec4 c = it.color;
    c.w *= ctx.alpha;
    if (it.sprite) {
      // The pen is on the baseline. With ascent 30 and descent -8 the sprite is 38 tall, so its
      // bottom lands at pen.y - 8, the descent line.
      Rect r{it.pen.x, it.pen.y + l.ascent() - it.size.y, it.size.x, it.size.y};
      // The raw pointer holds while layout_ keeps the sprite alive, so layout_ must not be rebuilt
      // before the drawing loop ends.
      quads.push_back({r, it.sprite->uv(), c, it.sprite.get()});
      continue;
    }
    if (it.codepoint == U'\n' || it.codepoint == U' ') continue;
    Font::Glyph g = ctx.font->GetGlyph(it.codepoint, fontSize_, pixelSize, fontStyle_);
    if (!g.visible) continue;
    quads.push_back({{it.pen.x + g.offset.x, it.pen.y + g.offset.y, g.size.x, g.size.y}, g.uv, c,
                     nullptr});
  }
  // The atlas goes up after baking, before the first glyph is drawn.
  TextureHandle atlas = ctx.font->AtlasTexture(*ctx.painter, ctx.painterEpoch);
  for (const Quad& q : quads) {
    TextureHandle tex = atlas;
    if (!q.sprite && !atlas) continue;  // no atlas: a glyph would show as a solid box
    if (q.sprite) {
      tex = q.sprite->texture() ? q.sprite->texture()->Get(*ctx.painter, ctx.painterEpoch)
                                : TextureHandle{};
    }
    DrawRect(ctx, q.rect, q.uv, tex, q.color);
  }
}

}  // namespace engine
