// A TrueType font family drawn through one glyph atlas: a regular face and, where given, a bold
// one. Glyphs are baked with stb_truetype the first time they are drawn at a pixel size in a
// face, and the atlas texture follows the bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Painter2D.h"

namespace engine {

// The face a text is set in: body text regular, titles bold.
enum class FontStyle { Regular, Bold };

class Font {
 public:
  // Where a baked glyph sits relative to the pen on the baseline, in units of the asked size.
  struct Glyph {
    bool visible = false;      // false for spaces and glyphs that did not fit the atlas
    glm::vec2 offset{0.0f};    // bottom-left of the bitmap from the pen, y up
    glm::vec2 size{0.0f};
    glm::vec4 uv{0.0f};        // (u left, v top, u right, v bottom) in the atlas
  };

  // The faces the build embeds, regular and bold; never null (an unreadable face lays text
  // out with no glyphs, an unreadable bold face sets bold text in the regular one).
  static std::unique_ptr<Font> CreateDefault();
  // The regular face; `ttf` must outlive the font.
  Font(const unsigned char* ttf, std::size_t size, int atlasSize = 1024);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Gives the family its bold face (`ttf` must outlive the font). False, logged, when it cannot
  // be read: bold text then stays in the regular face.
  bool SetBoldFace(const unsigned char* ttf, std::size_t size);
  bool hasBold() const;

  bool valid() const;
  // Metrics for a font size (the distance from the highest ascent to the lowest descent).
  float Ascent(float size, FontStyle style = FontStyle::Regular) const;
  // Negative: below the baseline.
  float Descent(float size, FontStyle style = FontStyle::Regular) const;
  float LineHeight(float size, FontStyle style = FontStyle::Regular) const;
  float Advance(char32_t codepoint, float size, FontStyle style = FontStyle::Regular) const;
  // Whether the face draws `codepoint` with a glyph of its own (not the missing-glyph box).
  bool HasGlyph(char32_t codepoint, FontStyle style = FontStyle::Regular) const;
  float Kerning(char32_t left, char32_t right, float size,
                FontStyle style = FontStyle::Regular) const;

  // The glyph of a face baked at `pixelSize` (the size it covers on screen), placed for `size`.
  Glyph GetGlyph(char32_t codepoint, float size, int pixelSize,
                 FontStyle style = FontStyle::Regular);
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
  struct Face;
  // The face a style is set in: bold falls back to regular when the family has none.
  const Face& FaceOf(FontStyle style) const;
  void ResetAtlas();

  std::unique_ptr<Face> regular_;
  std::unique_ptr<Face> bold_;  // null until SetBoldFace succeeds

  int atlasSize_ = 1024;               // pixels a side
  std::vector<std::uint8_t> atlas_;    // one byte a texel: the coverage
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool full_ = false;
  int dirtyTop_ = -1, dirtyBottom_ = -1;  // rows not yet uploaded
  TextureHandle texture_;
  std::uint64_t epoch_ = 0;
  std::unordered_map<std::uint64_t, Baked> glyphs_;  // (codepoint, face, pixel size) -> glyph
};

}  // namespace engine
