// A TrueType font drawn through one glyph atlas: glyphs are baked with stb_truetype the first
// time they are drawn at a pixel size, and the atlas texture follows the bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Painter2D.h"

namespace engine {

class Font {
 public:
  // Where a baked glyph sits relative to the pen on the baseline, in units of the asked size.
  struct Glyph {
    bool visible = false;      // false for spaces and glyphs that did not fit the atlas
    glm::vec2 offset{0.0f};    // bottom-left of the bitmap from the pen, y up
    glm::vec2 size{0.0f};
    glm::vec4 uv{0.0f};        // (u left, v top, u right, v bottom) in the atlas
  };

  // The font the build embeds; never null (an unreadable font lays text out with no glyphs).
  static std::unique_ptr<Font> CreateDefault();
  // `ttf` must outlive the font.
  Font(const unsigned char* ttf, std::size_t size, int atlasSize = 1024);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool valid() const { return valid_; }
  // Metrics for a font size (the distance from the highest ascent to the lowest descent).
  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }  // negative: below the baseline
  float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;

  // The glyph baked at `pixelSize` (the size it covers on screen), placed for `size`.
  Glyph GetGlyph(char32_t codepoint, float size, int pixelSize);
  // The atlas texture in `painter`, with every glyph baked so far uploaded.
  TextureHandle AtlasTexture(Painter2D& painter, std::uint64_t painterEpoch);
  // A full atlas is cleared here, between frames, so no glyph of a frame loses its place.
  void BeginFrame();
  int atlasSize() const { return atlasSize_; }
  std::size_t bakedGlyphCount() const { return glyphs_.size(); }

 private:
  struct Baked {
    Glyph glyph;  // in units of the baked pixel size
  };
  void ResetAtlas();

  struct StbFont;
  std::unique_ptr<StbFont> stb_;
  bool valid_ = false;
  float ascent_ = 0.8f;  // per unit of font size
  float descent_ = -0.2f;
  float lineGap_ = 0.0f;
  float unitScale_ = 0.0f;  // font units to units of size

  int atlasSize_ = 1024;               // pixels a side
  std::vector<std::uint8_t> atlas_;    // RGBA8: white with coverage in alpha
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool full_ = false;
  int dirtyTop_ = -1, dirtyBottom_ = -1;  // rows not yet uploaded
  TextureHandle texture_;
  std::uint64_t epoch_ = 0;
  std::unordered_map<std::uint64_t, Baked> glyphs_;  // (codepoint, pixel size) -> glyph
  mutable std::unordered_map<char32_t, float> advances_;  // per unit of size
};

}  // namespace engine
