// stb_truetype glyph baking into a shelf-packed atlas. The stb implementation lives here.
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"

extern const unsigned char engine_font_ttf[];
extern const std::size_t engine_font_ttf_size;

namespace engine {

struct Font::StbFont {
  stbtt_fontinfo info{};
};

std::unique_ptr<Font> Font::CreateDefault() {
  return std::make_unique<Font>(engine_font_ttf, engine_font_ttf_size);
}

Font::Font(const unsigned char* ttf, std::size_t size, int atlasSize)
    : stb_(std::make_unique<StbFont>()), atlasSize_(std::clamp(atlasSize, 64, 4096)) {
  atlas_.assign(static_cast<std::size_t>(atlasSize_) * atlasSize_ * 4, 0);
  for (std::size_t i = 0; i < atlas_.size(); i += 4) atlas_[i] = atlas_[i + 1] = atlas_[i + 2] = 255;
  int offset = ttf && size > 12 ? stbtt_GetFontOffsetForIndex(ttf, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&stb_->info, ttf, offset)) {
    Log::Error("Font: the font data could not be read; text draws no glyphs");
    return;
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&stb_->info, &ascent, &descent, &lineGap);
  if (ascent - descent <= 0) {
    Log::Error("Font: the font has no height; text draws no glyphs");
    return;
  }
  valid_ = true;
  unitScale_ = 1.0f / static_cast<float>(ascent - descent);
  ascent_ = ascent * unitScale_;
  descent_ = descent * unitScale_;
  lineGap_ = lineGap * unitScale_;
}

Font::~Font() = default;

float Font::Advance(char32_t codepoint, float size) const {
  if (!valid_) return 0.0f;
  auto it = advances_.find(codepoint);
  if (it == advances_.end()) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&stb_->info, static_cast<int>(codepoint), &advance, &bearing);
    it = advances_.emplace(codepoint, advance * unitScale_).first;
  }
  return it->second * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  if (!valid_) return 0.0f;
  return stbtt_GetCodepointKernAdvance(&stb_->info, static_cast<int>(left),
                                       static_cast<int>(right)) * unitScale_ * size;
}

Font::Glyph Font::GetGlyph(char32_t codepoint, float size, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  Glyph out;
  if (!valid_ || size <= 0.0f) return out;
  std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint64_t>(pixelSize);
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    Baked b;
    float scale = unitScale_ * pixelSize;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&stb_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0,
                                &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
      if (penX_ + w + 1 > atlasSize_) {  // next shelf
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
      }
      if (w + 2 > atlasSize_ || penY_ + h + 1 > atlasSize_) {
        if (!full_) Log::Warning("Font: glyph atlas full; it is cleared before the next frame");
        full_ = true;
        return out;  // not cached: it bakes again once the atlas has room
      }
      std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
      stbtt_MakeCodepointBitmap(&stb_->info, coverage.data(), w, h, w, scale, scale,
                                static_cast<int>(codepoint));
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          std::size_t at = (static_cast<std::size_t>(penY_ + y) * atlasSize_ + penX_ + x) * 4 + 3;
          atlas_[at] = coverage[static_cast<std::size_t>(y) * w + x];
        }
      }
      float inv = 1.0f / static_cast<float>(atlasSize_);
      b.glyph.visible = true;
      b.glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
      b.glyph.size = {static_cast<float>(w), static_cast<float>(h)};
      b.glyph.uv = {penX_ * inv, penY_ * inv, (penX_ + w) * inv, (penY_ + h) * inv};
      dirtyTop_ = dirtyTop_ < 0 ? penY_ : std::min(dirtyTop_, penY_);
      dirtyBottom_ = std::max(dirtyBottom_, penY_ + h);
      penX_ += w + 1;
      rowHeight_ = std::max(rowHeight_, h);
    }
    it = glyphs_.emplace(key, b).first;
  }
  out = it->second.glyph;
  float f = size / static_cast<float>(pixelSize);
  out.offset *= f;
  out.size *= f;
  return out;
}

TextureHandle Font::AtlasTexture(Painter2D& painter, std::uint64_t painterEpoch) {
  if (epoch_ != painterEpoch || !texture_) {
    texture_ = painter.CreateTexture(atlasSize_, atlasSize_, atlas_.data(), true);
    epoch_ = painterEpoch;
    dirtyTop_ = dirtyBottom_ = -1;
  } else if (dirtyTop_ >= 0) {
    painter.UpdateTexture(texture_, 0, dirtyTop_, atlasSize_, dirtyBottom_ - dirtyTop_,
                          atlas_.data() + static_cast<std::size_t>(dirtyTop_) * atlasSize_ * 4);
    dirtyTop_ = dirtyBottom_ = -1;
  }
  return texture_;
}

void Font::BeginFrame() {
  if (full_) ResetAtlas();
}

void Font::ResetAtlas() {
  for (std::size_t i = 3; i < atlas_.size(); i += 4) atlas_[i] = 0;
  glyphs_.clear();
  penX_ = penY_ = 1;
  rowHeight_ = 0;
  full_ = false;
  dirtyTop_ = 0;
  dirtyBottom_ = atlasSize_;
}

}  // namespace engine
