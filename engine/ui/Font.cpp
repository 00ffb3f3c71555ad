// stb_truetype glyph baking into a shelf-packed atlas shared by the family's faces. The stb
// implementation lives here.
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <string>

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
extern const unsigned char engine_font_bold_ttf[];
extern const std::size_t engine_font_bold_ttf_size;

namespace engine {

// One face's outlines and its metrics per unit of font size.
struct Font::Face {
  stbtt_fontinfo info{};
  bool valid = false;
  int index = 0;  // tells the faces' glyphs apart in the atlas
  float ascent = 0.8f;
  float descent = -0.2f;
  float lineGap = 0.0f;
  float unitScale = 0.0f;  // font units to units of size
  // Mutable because the const Advance() fills it; holding unit values lets one entry serve every
  // font size.
  mutable std::unordered_map<char32_t, float> advances;  // per unit of size

  // Reads the face; false with `why` when the data is no font or a font with no height.
  bool Read(const unsigned char* ttf, std::size_t size, std::string& why) {
    const int offset = ttf && size > 12 ? stbtt_GetFontOffsetForIndex(ttf, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info, ttf, offset)) {
      why = "the font data could not be read";
      return false;
    }
    int a = 0, d = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &a, &d, &gap);
    // The descent is negative below the baseline, so a - d is the full height and the divisor
    // below. With a = 1500 and d = -500 the unit scale is 1/2000, the ascent 0.75 and the descent
    // -0.25.
    if (a - d <= 0) {
      why = "the font has no height";
      return false;
    }
    valid = true;
    unitScale = 1.0f / static_cast<float>(a - d);
    ascent = a * unitScale;
    descent = d * unitScale;
    lineGap = gap * unitScale;
    return true;
  }
};

std::unique_ptr<Font> Font::CreateDefault() {
  // The embedded arrays have static storage, which meets the rule that the data outlives the font.
  auto font = std::make_unique<Font>(engine_font_ttf, engine_font_ttf_size);
  font->SetBoldFace(engine_font_bold_ttf, engine_font_bold_ttf_size);
  return font;
}

Font::Font(const unsigned char* ttf, std::size_t size, int atlasSize)
    : regular_(std::make_unique<Face>()), atlasSize_(std::clamp(atlasSize, 64, 4096)) {
  atlas_.assign(static_cast<std::size_t>(atlasSize_) * atlasSize_, 0);  // coverage, one byte
  std::string why;
  // After a failed read the default metrics stay, so lines still get a height of 1.0 * size while
  // advances are 0.
  if (!regular_->Read(ttf, size, why)) Log::Error("Font: " + why + "; text draws no glyphs");
}

// Defined here, where Face is complete, because the unique_ptr members must be able to delete it.
Font::~Font() = default;

bool Font::SetBoldFace(const unsigned char* ttf, std::size_t size) {
  auto face = std::make_unique<Face>();
  face->index = 1;
  std::string why;
  if (!face->Read(ttf, size, why)) {
    Log::Error("Font: bold face: " + why + "; bold text stays in the regular face");
    return false;
  }
  // Replaced only after a successful read, so a failed call leaves the current bold face in place.
  bold_ = std::move(face);
  // Glyphs already baked stay right: they are keyed by face, and the regular ones keep theirs.
  return true;
}

bool Font::hasBold() const { return bold_ != nullptr; }
bool Font::valid() const { return regular_->valid; }

const Font::Face& Font::FaceOf(FontStyle style) const {
  // In the fallback the regular face's index goes into the glyph key too, so bold and regular text
  // share baked glyphs.
  return style == FontStyle::Bold && bold_ ? *bold_ : *regular_;
}

float Font::Ascent(float size, FontStyle style) const { return FaceOf(style).ascent * size; }
float Font::Descent(float size, FontStyle style) const { return FaceOf(style).descent * size; }
float Font::LineHeight(float size, FontStyle style) const {
  const Face& f = FaceOf(style);
  return (f.ascent - f.descent + f.lineGap) * size;
}

float Font::Advance(char32_t codepoint, float size, FontStyle style) const {
  const Face& f = FaceOf(style);
  if (!f.valid) return 0.0f;
  auto it = f.advances.find(codepoint);
  if (it == f.advances.end()) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(codepoint), &advance, &bearing);
    it = f.advances.emplace(codepoint, advance * f.unitScale).first;
  }
  return it->second * size;
}

bool Font::HasGlyph(char32_t codepoint, FontStyle style) const {
  const Face& f = FaceOf(style);
  // Glyph index 0 is the font's missing-glyph box.
  return f.valid && stbtt_FindGlyphIndex(&f.info, static_cast<int>(codepoint)) != 0;
}

float Font::Kerning(char32_t left, char32_t right, float size, FontStyle style) const {
  const Face& f = FaceOf(style);
  if (!f.valid) return 0.0f;
  return stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(left),
                                       static_cast<int>(right)) * f.unitScale * size;
}

Font::Glyph Font::GetGlyph(char32_t codepoint, float size, int pixelSize, FontStyle style) {
  // The clamp keeps the size within its bits of the key. A larger request still comes out at the
  // right size, since the final scaling divides by the clamped value, only less sharp.
  pixelSize = std::clamp(pixelSize, 1, 512);
  Glyph out;
  const Face& face = FaceOf(style);
  if (!face.valid || size <= 0.0f) return out;
  // Code point, face and pixel size (at most 512: ten bits) in one key.
  const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) |
                            (static_cast<std::uint64_t>(face.index) << 12) |
                            static_cast<std::uint64_t>(pixelSize);
  // For 'A' (0x41) in the bold face at 32 pixels the key is 0x411020.
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    Baked b;
    float scale = face.unitScale * pixelSize;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&face.info, static_cast<int>(codepoint), scale, scale, &x0, &y0,
                                &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // An empty box, such as a space, takes no atlas room but is still cached below as an invisible
    // glyph, so it is measured only once.
    if (w > 0 && h > 0) {
      // Glyphs fill a shelf from left to right; the extra texel keeps neighbours apart so
      // filtering does not bleed between them.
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
      stbtt_MakeCodepointBitmap(&face.info, coverage.data(), w, h, w, scale, scale,
                                static_cast<int>(codepoint));
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          std::size_t at = static_cast<std::size_t>(penY_ + y) * atlasSize_ + penX_ + x;
          atlas_[at] = coverage[static_cast<std::size_t>(y) * w + x];
        }
      }
      float inv = 1.0f / static_cast<float>(atlasSize_);
      b.glyph.visible = true;
      // stb's box has y pointing down, so the bottom edge y1 is negated: a box from -20 to 5
      // starts 5 pixels below the baseline.
      b.glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
      b.glyph.size = {static_cast<float>(w), static_cast<float>(h)};
      b.glyph.uv = {penX_ * inv, penY_ * inv, (penX_ + w) * inv, (penY_ + h) * inv};
      // Widens the band of rows waiting for upload; -1 means nothing is waiting.
      dirtyTop_ = dirtyTop_ < 0 ? penY_ : std::min(dirtyTop_, penY_);
      dirtyBottom_ = std::max(dirtyBottom_, penY_ + h);
      penX_ += w + 1;
      rowHeight_ = std::max(rowHeight_, h);
    }
    it = glyphs_.emplace(key, b).first;
  }
  out = it->second.glyph;
  // The cached glyph is in baked pixels: one baked at 64 for size 32 is halved. The uv stays as it
  // is, being relative to the atlas.
  float f = size / static_cast<float>(pixelSize);
  out.offset *= f;
  out.size *= f;
  return out;
}

TextureHandle Font::AtlasTexture(Painter2D& painter, std::uint64_t painterEpoch) {
  // A new epoch or an empty handle needs a whole new texture; it is made from the full bitmap, so
  // pending rows are covered as well.
  if (epoch_ != painterEpoch || !texture_) {
    texture_ = painter.CreateAlphaTexture(atlasSize_, atlasSize_, atlas_.data(), true);
    epoch_ = painterEpoch;
    dirtyTop_ = dirtyBottom_ = -1;
  } else if (dirtyTop_ >= 0) {
    // Whole rows are sent, so the source starts at the first dirty row with the atlas width as its
    // stride; rows 10 to 40 upload 30 rows.
    painter.UpdateAlphaTexture(texture_, 0, dirtyTop_, atlasSize_, dirtyBottom_ - dirtyTop_,
                               atlas_.data() + static_cast<std::size_t>(dirtyTop_) * atlasSize_,
                               atlasSize_);
    dirtyTop_ = dirtyBottom_ = -1;
  }
  return texture_;
}

void Font::BeginFrame() {
  // Clearing in mid-frame would let new glyphs overwrite texels that uvs already handed out still
  // point to.
  if (full_) ResetAtlas();
}

void Font::ResetAtlas() {
  std::fill(atlas_.begin(), atlas_.end(), std::uint8_t{0});
  glyphs_.clear();
  // Starting at 1 leaves an empty border along the top and left edges.
  penX_ = penY_ = 1;
  rowHeight_ = 0;
  full_ = false;
  // Marks every row for upload so the texture loses its old texels too; later glyphs mark only the
  // rows they cover.
  dirtyTop_ = 0;
  dirtyBottom_ = atlasSize_;
}

}  // namespace engine
