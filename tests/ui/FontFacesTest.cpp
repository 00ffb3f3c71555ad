// The font's two faces: bold text is set wider and wraps by its own widths, its glyphs bake
// apart from the regular ones in the one atlas and draw, a family without a bold face sets
// bold text regular, and on screen a bold title carries more ink (text-faces.png in the build
// tree shows both).
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "UiTestSupport.h"

#include "engine/LogCapture.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

extern const unsigned char engine_font_ttf[];
extern const std::size_t engine_font_ttf_size;

using namespace engine;
using uitest::UiTest;

namespace {

class FontFaces : public UiTest {
 protected:
  Text& Label(const std::string& text, glm::vec2 size, FontStyle style, glm::vec2 at = {}) {
    RectTransform& r = Element("Label", at, size);
    Text& t = r.gameObject().AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(96.0f);
    t.SetFontStyle(style);
    t.SetAlignment(TextAlignment::Center);
    return t;
  }
};

}  // namespace

TEST_F(FontFaces, BoldIsSetWiderAndWrapsByItsOwnWidths) {
  ASSERT_TRUE(ui->font().hasBold());
  Text& regular = Label("LEVEL 12 COMPLETED", {2000, 200}, FontStyle::Regular);
  Text& bold = Label("LEVEL 12 COMPLETED", {2000, 200}, FontStyle::Bold);
  EXPECT_EQ(regular.fontStyle(), FontStyle::Regular);
  EXPECT_EQ(bold.fontStyle(), FontStyle::Bold);
  const float narrow = regular.preferredWidth();
  const float wide = bold.preferredWidth();
  EXPECT_GT(wide, narrow * 1.05f);
  EXPECT_NEAR(bold.layout().width(), wide, 0.01f);

  // A box the regular line fits and the bold one does not: only the bold one wraps.
  for (Text* t : {&regular, &bold}) {
    t->rectTransform()->SetSizeDelta({(narrow + wide) * 0.5f, 400.0f});
  }
  EXPECT_EQ(regular.layout().lines().size(), 1u);
  EXPECT_EQ(bold.layout().lines().size(), 2u);
  // Switching the face lays the text out again.
  bold.SetFontStyle(FontStyle::Regular);
  EXPECT_EQ(bold.layout().lines().size(), 1u);
  EXPECT_NEAR(bold.preferredWidth(), narrow, 0.01f);
}

TEST_F(FontFaces, BothFacesBakeIntoTheOneAtlasAndDraw) {
  Font& font = ui->font();
  const std::size_t before = font.bakedGlyphCount();
  const Font::Glyph r = font.GetGlyph(U'I', 100.0f, 100, FontStyle::Regular);
  const Font::Glyph b = font.GetGlyph(U'I', 100.0f, 100, FontStyle::Bold);
  ASSERT_TRUE(r.visible);
  ASSERT_TRUE(b.visible);
  EXPECT_EQ(font.bakedGlyphCount(), before + 2);
  EXPECT_NE(r.uv, b.uv);
  EXPECT_GT(b.size.x, r.size.x * 1.3f) << "a bold stem is thicker";
  // Asked again, each face finds its own glyph.
  EXPECT_EQ(font.GetGlyph(U'I', 100.0f, 100, FontStyle::Bold).uv, b.uv);
  EXPECT_EQ(font.GetGlyph(U'I', 100.0f, 100, FontStyle::Regular).uv, r.uv);
  EXPECT_EQ(font.bakedGlyphCount(), before + 2);

  Label("TRAIL", {1000, 200}, FontStyle::Regular, {0, 300});
  Label("TRAIL", {1000, 200}, FontStyle::Bold, {0, -300});
  PaintFrame();
  ASSERT_EQ(painter.quads.size(), 10u);  // five glyphs each
  std::set<std::uint32_t> textures;
  float regularWidth = 0.0f, boldWidth = 0.0f;
  for (const auto& q : painter.quads) {
    textures.insert(q.texture);
    const float w = q.max().x - q.min().x;
    (q.min().y > 960.0f ? regularWidth : boldWidth) += w;
  }
  EXPECT_EQ(textures.size(), 1u) << "both faces draw from the one atlas";
  EXPECT_GT(boldWidth, regularWidth * 1.1f);
}

TEST_F(FontFaces, AFamilyWithoutABoldFaceSetsBoldTextRegular) {
  Font family(engine_font_ttf, engine_font_ttf_size, 256);
  EXPECT_FALSE(family.hasBold());
  EXPECT_FLOAT_EQ(family.Advance(U'W', 40.0f, FontStyle::Bold), family.Advance(U'W', 40.0f));
  const Font::Glyph r = family.GetGlyph(U'W', 40.0f, 40);
  const Font::Glyph b = family.GetGlyph(U'W', 40.0f, 40, FontStyle::Bold);
  EXPECT_EQ(r.uv, b.uv) << "the regular glyph, baked once";
  EXPECT_EQ(family.bakedGlyphCount(), 1u);

  LogCapture log;
  const unsigned char junk[64] = {1, 2, 3};
  EXPECT_FALSE(family.SetBoldFace(junk, sizeof junk));
  EXPECT_FALSE(family.SetBoldFace(nullptr, 0));
  EXPECT_FALSE(family.hasBold());
  const auto errors = log.Texts(LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("bold face"), std::string::npos) << errors[0];
  EXPECT_FLOAT_EQ(family.Advance(U'W', 40.0f, FontStyle::Bold), family.Advance(U'W', 40.0f));
}

// Drawn by the real renderer at the reference size: the bold title covers more of its box
// than the same title in the regular face, and both show.
TEST(FontFacesOnScreen, ABoldTitleCarriesMoreInk) {
  PlatformConfig config;
  config.width = 1080;
  config.height = 1920;
  auto platform = CreateHeadlessPlatform(config);
  ASSERT_TRUE(platform->Init());
  ASSERT_TRUE(platform->hasGraphics());
  Engine e;
  AddEngineSystems(e, platform.get());
  auto& canvas = RectTransform::Create("Canvas");
  canvas.gameObject().AddComponent<Canvas>();
  canvas.gameObject().AddComponent<CanvasScaler>();
  const auto title = [&](FontStyle style, float y) {
    auto& r = RectTransform::Create("Title", canvas);
    r.SetAnchoredPosition({0.0f, y});
    r.SetSizeDelta({1000.0f, 160.0f});
    auto& t = r.gameObject().AddComponent<Text>();
    t.SetText("LEVEL 12");
    t.SetFontSize(108.0f);
    t.SetFontStyle(style);
    t.SetAlignment(TextAlignment::Center);
  };
  title(FontStyle::Regular, 200.0f);
  title(FontStyle::Bold, -200.0f);
  e.Frame(1.0f / 60.0f);
  auto& renderer = *e.GetSystem<RenderSystem>();
  const std::string path = std::string(TRAILMAZE_BINARY_DIR) + "/text-faces.png";
  EXPECT_TRUE(renderer.SaveScreenshot(path)) << path;
  int w = 0, h = 0;
  const std::vector<std::uint8_t> px = renderer.ReadPixels(w, h);
  ASSERT_EQ(w, 1080);
  // Mean brightness of the title's box, its centre `y` canvas units above the middle.
  const auto ink = [&](float y) {
    double sum = 0.0;
    int n = 0;
    const int cy = 960 - static_cast<int>(y);
    for (int row = cy - 80; row < cy + 80; ++row) {
      for (int x = 40; x < 1040; ++x) {
        sum += px[(static_cast<std::size_t>(row) * w + x) * 4 + 1] / 255.0;
        ++n;
      }
    }
    return sum / n;
  };
  const double regular = ink(200.0f), bold = ink(-200.0f);
  EXPECT_GT(regular, 0.03);
  EXPECT_GT(bold, regular * 1.3);
}
