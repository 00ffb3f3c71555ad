// Text layout as drawn: line breaks, word wrap, alignment, colour tags and inline sprites,
// checked through the glyph quads a recording painter receives.
#include <algorithm>

#include "UiTestSupport.h"

#include "engine/ui/Font.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::RecordingPainter;
using uitest::UiTest;

namespace {

class TextTest : public UiTest {
 protected:
  Text& Label(const std::string& text, glm::vec2 size, TextAlignment a = TextAlignment::TopLeft) {
    RectTransform& r = Element("Label", {0, 0}, size);
    Text& t = r.gameObject().AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(40);
    t.SetAlignment(a);
    return t;
  }
  // Distinct baselines of the laid-out lines, top first.
  static std::vector<float> Baselines(const TextLayout& l) {
    std::vector<float> out;
    for (const auto& line : l.lines()) out.push_back(line.baseline);
    return out;
  }
  static std::string LineText(const TextLayout& l, int line) {
    std::string out;
    const auto& ln = l.lines()[line];
    for (int i = ln.first; i < ln.first + ln.count; ++i) {
      char32_t cp = l.items()[i].codepoint;
      out.push_back(l.items()[i].sprite ? '*' : static_cast<char>(cp));
    }
    return out;
  }
};

}  // namespace

TEST_F(TextTest, WrapsAtSpacesBreaksLongWordsAndHonoursNewlines) {
  Font& font = ui->font();
  float wordWidth = 0;
  for (char c : std::string("HELLO")) wordWidth += font.Advance(c, 40);
  float space = font.Advance(' ', 40);

  // Room for a word and a half: the second word moves down whole.
  Text& t = Label("HELLO HELLO", {wordWidth * 1.5f + space, 400});
  const TextLayout& l = t.layout();
  ASSERT_EQ(l.lines().size(), 2u);
  EXPECT_EQ(LineText(l, 0), "HELLO ");
  EXPECT_EQ(LineText(l, 1), "HELLO");
  EXPECT_NEAR(l.lines()[0].width, l.lines()[1].width, 1.0f) << "the trailing space is not counted";
  EXPECT_NEAR(l.lines()[0].baseline - l.lines()[1].baseline, font.LineHeight(40), 0.01f);

  // Wide enough: one line. No wrap: one line however narrow.
  t.rectTransform()->SetSizeDelta({wordWidth * 3, 400});
  EXPECT_EQ(t.layout().lines().size(), 1u);
  t.rectTransform()->SetSizeDelta({10, 400});
  t.SetWordWrap(false);
  EXPECT_EQ(t.layout().lines().size(), 1u);

  // A word wider than the line breaks between characters; '\n' always breaks.
  t.SetWordWrap(true);
  t.rectTransform()->SetSizeDelta({wordWidth * 0.6f, 400});
  t.SetText("HELLO");
  EXPECT_GE(t.layout().lines().size(), 2u);
  t.rectTransform()->SetSizeDelta({1000, 400});
  t.SetText("Congratulations!\nUNLOCKED NEW WORLD");
  ASSERT_EQ(t.layout().lines().size(), 2u);
  EXPECT_EQ(LineText(t.layout(), 1), "UNLOCKED NEW WORLD");
  t.SetLineSpacing(1.5f);
  EXPECT_NEAR(Baselines(t.layout())[0] - Baselines(t.layout())[1], font.LineHeight(40) * 1.5f, 0.01f);
}

TEST_F(TextTest, NoWrappedLineIsWiderThanTheRect) {
  // A short word, then one wider than the line: the long word moves down and breaks between
  // characters where it no longer fits, also on the line it moved down to.
  Font& font = ui->font();
  const float wide = font.Advance('W', 40);
  const float shortWord = font.Advance('i', 40) + font.Advance(' ', 40);
  ASSERT_GT(wide, shortWord) << "the cases need a first word narrower than a 'W'";
  struct Case {
    const char* text;
    int wides;  // the rect holds the short word and this many 'W's
  };
  const Case cases[] = {
      {"i WWWWWWWW", 3}, {"i WWWWWWWW", 2}, {"i WWW\ni WWWWWW", 3}, {"WWWWWWWW", 3},
  };
  for (const Case& c : cases) {
    const float width = shortWord + wide * static_cast<float>(c.wides) + 0.5f;
    Text& t = Label(c.text, {width, 800});
    const TextLayout& l = t.layout();
    int shown = 0;
    for (std::size_t i = 0; i < l.lines().size(); ++i) {
      EXPECT_LE(l.lines()[i].width, width) << c.text << " in " << c.wides << ", line " << i;
      shown += l.lines()[i].count;
    }
    const int breaks = static_cast<int>(std::count_if(
        l.items().begin(), l.items().end(), [](const TextLayout::Item& it) { return it.codepoint == U'\n'; }));
    EXPECT_EQ(shown + breaks, static_cast<int>(l.items().size()))
        << "every character but a '\\n' stays in a line";
    t.gameObject().SetActive(false);
  }
}

TEST(TextUtf8, MalformedSequencesBecomeReplacementCharacters) {
  struct Case {
    const char* label;
    std::string bytes;
    std::u32string decoded;
  };
  const Case cases[] = {
      {"ascii, two, three and four bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       U"a\u00E9\u20AC\U0001F600"},
      {"a lone continuation byte", "a\x80" "b", U"a\uFFFD" "b"},
      {"a sequence cut short at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      // Overlong forms would smuggle in characters such as a line break or a '<'.
      {"overlong line break", "\xC0\x8A", U"\uFFFD\uFFFD"},
      {"overlong '<' in three bytes", "\xE0\x80\xBC", U"\uFFFD\uFFFD\uFFFD"},
      {"overlong euro sign in four bytes", "\xF0\x82\x82\xAC", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a UTF-16 surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded) << c.label;
}

TEST_F(TextTest, AlignmentPlacesLinesInsideTheRect) {
  Font& font = ui->font();
  struct Case {
    TextAlignment alignment;
    float leftOfLine;   // 0 left edge, 0.5 centred, 1 right edge
    float topOfBlock;   // same, from the top
  };
  const Case cases[] = {
      {TextAlignment::TopLeft, 0, 0},      {TextAlignment::Top, 0.5f, 0},
      {TextAlignment::TopRight, 1, 0},     {TextAlignment::Center, 0.5f, 0.5f},
      {TextAlignment::BottomLeft, 0, 1},   {TextAlignment::BottomRight, 1, 1},
  };
  const glm::vec2 size{600, 300};
  for (const Case& c : cases) {
    Text& t = Label("AB\nABCD", size, c.alignment);
    const TextLayout& l = t.layout();
    ASSERT_EQ(l.lines().size(), 2u);
    Rect r = t.rectTransform()->rect();
    for (const auto& line : l.lines()) {
      float expected = r.xMin() + (r.width - line.width) * c.leftOfLine;
      EXPECT_NEAR(line.x, expected, 0.01f) << static_cast<int>(c.alignment);
    }
    float blockTop = l.lines()[0].baseline + font.Ascent(40);
    float expectedTop = r.yMax() - (r.height - l.height()) * c.topOfBlock;
    EXPECT_NEAR(blockTop, expectedTop, 0.01f) << static_cast<int>(c.alignment);
    t.gameObject().SetActive(false);
  }
}

TEST_F(TextTest, GlyphQuadsCarryTagColoursAndInlineSpritesDrawFromTheirTexture) {
  ui->sprites().Add(SpriteShapes::Star("Star", 32));
  Text& t = Label("<color=#FF0000>AB</color>C<sprite=\"Star\" index=0>", {800, 200});
  t.SetColor({0, 0, 1, 0.5f});
  PaintFrame();
  ASSERT_EQ(painter.quads.size(), 4u);
  const auto& a = painter.quads[0];
  const auto& b = painter.quads[1];
  const auto& c = painter.quads[2];
  const auto& star = painter.quads[3];
  EXPECT_EQ(a.color, glm::vec4(1, 0, 0, 0.5f)) << "tag colour keeps the text's alpha";
  EXPECT_EQ(b.color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(c.color, glm::vec4(0, 0, 1, 0.5f));
  EXPECT_EQ(star.color, glm::vec4(1, 1, 1, 0.5f)) << "sprites keep their own colours";
  EXPECT_EQ(a.texture, c.texture) << "glyphs share the atlas";
  EXPECT_NE(star.texture, a.texture);
  // Left to right on one line, the sprite after the last glyph and as tall as the font.
  EXPECT_LT(a.max().x, b.max().x);
  EXPECT_LT(b.max().x, c.max().x);
  EXPECT_GE(star.min().x, c.min().x);
  EXPECT_NEAR(star.max().y - star.min().y, 40.0f, 0.5f);
  // Glyphs sit on the first baseline: their bottoms near it, nothing above the rect.
  Rect screen = t.rectTransform()->screenRect();
  for (const auto& q : painter.quads) EXPECT_LE(q.max().y, screen.yMax() + 0.5f);

  // An unknown sprite shows its tag as text instead.
  t.SetText("<sprite=\"Moon\" index=0>");
  PaintFrame();
  // Every character of the tag but its one space draws a glyph.
  EXPECT_EQ(painter.quads.size(), std::string("<sprite=\"Moon\"index=0>").size());
}

TEST_F(TextTest, InlineSpritesFollowTheRegistry) {
  // A theme may swap the sprite a name stands for; texts already showing it follow, also
  // when the registry ends up with as many sprites as before.
  ui->sprites().Add(SpriteShapes::Star("Star", 32));
  Text& t = Label("<sprite=\"Star\" index=0>", {800, 200});
  PaintFrame();
  ASSERT_EQ(painter.quads.size(), 1u);
  const std::uint32_t star = painter.quads[0].texture;

  ui->sprites().Add(SpriteShapes::Circle("Star", 32));
  PaintFrame();
  ASSERT_EQ(painter.quads.size(), 1u);
  EXPECT_NE(painter.quads[0].texture, star) << "the new sprite under the same name";

  ui->sprites().Remove("Star");
  ui->sprites().Add(SpriteShapes::Circle("Moon", 32));
  PaintFrame();
  EXPECT_GT(painter.quads.size(), 1u) << "no Star any more: the tag shows as text";
  EXPECT_EQ(t.layout().lines().size(), 1u);
}

TEST_F(TextTest, GlyphsBakeAtTheScreenSizeOnceAndNeedNoPainterToLayOut) {
  Text& t = Label("AAAA", {800, 200});
  ui->SetPainter(nullptr);
  ui->Layout();
  ui->Paint();  // nothing to draw with: nothing drawn, layout still there
  EXPECT_EQ(t.layout().items().size(), 4u);
  EXPECT_EQ(ui->font().bakedGlyphCount(), 0u);

  ui->SetPainter(&painter);
  PaintFrame();
  EXPECT_EQ(ui->font().bakedGlyphCount(), 1u) << "one glyph, baked once";
  Screen::Set(540, 960);
  PaintFrame();
  EXPECT_EQ(ui->font().bakedGlyphCount(), 2u) << "half the pixels on a half-size screen";
  ASSERT_EQ(painter.quads.size(), 4u);
  float height = painter.quads[0].max().y - painter.quads[0].min().y;
  EXPECT_GT(height, 5.0f);
  EXPECT_LT(height, 20.0f);
}
