// Rich-text parsing: colour tags (nested), inline sprites, and tags that must stay plain text.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

// Sets only the text, so kind, colour and sprite fields keep the defaults of RichTextRun.
RichTextRun Plain(std::string text) {
  RichTextRun r;
  r.text = std::move(text);
  return r;
}
// Starts from Plain, so an expected coloured run differs from a plain one in hasColor and color
// alone.
RichTextRun Colored(std::string text, glm::vec4 color) {
  RichTextRun r = Plain(std::move(text));
  r.hasColor = true;
  r.color = color;
  return r;
}
// The text of a sprite run is its whole tag as written, brackets and quotes included. A tag
// without an index, such as <sprite name="Star">, is expected with index 0.
RichTextRun SpriteRun(std::string name, int index, std::string tag) {
  RichTextRun r;
  r.kind = RichTextRun::Kind::Sprite;
  r.spriteName = std::move(name);
  r.spriteIndex = index;
  r.text = std::move(tag);
  return r;
}

// Each channel is its hex byte over 255, so D9 is 217 / 255, about 0.85. Six digits carry no
// alpha, which then is 1.
const glm::vec4 kGold{0xD9 / 255.0f, 0xCA / 255.0f, 0x1C / 255.0f, 1.0f};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};

}  // namespace

TEST(RichText, ParsesTagsAndLeavesWhatItDoesNotUnderstandAsText) {
  struct Case {
    const char* text;
    std::vector<RichTextRun> runs;
  };
  // Text around a rejected tag must come back as one run, not split at the tag: "x</color>y" gives
  // a single run. A rejected opening tag opens nothing, so the </color> after it stays text too.
  const Case cases[] = {
      {"LEVEL 3", {Plain("LEVEL 3")}},
      {"<color=#D9CA1C>RATE US</color>\n", {Colored("RATE US", kGold), Plain("\n")}},
      {"COLLECT <color=#d9ca1c>40</color> <sprite=\"gem\" index=0> TO UNLOCK",
       {Plain("COLLECT "), Colored("40", kGold), Plain(" "),
        SpriteRun("gem", 0, "<sprite=\"gem\" index=0>"), Plain(" TO UNLOCK")}},
      {"<sprite=\"Star\" index=0><sprite=\"Star\" index=2>",
       {SpriteRun("Star", 0, "<sprite=\"Star\" index=0>"),
        SpriteRun("Star", 2, "<sprite=\"Star\" index=2>")}},
      {"<sprite name=\"Star\">", {SpriteRun("Star", 0, "<sprite name=\"Star\">")}},
      {"<color=#FF000080>half</color>", {Colored("half", {1, 0, 0, 128 / 255.0f})}},
      // Colour tags nest: closing the inner one returns to the outer colour.
      {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
       {Colored("a", kRed), Colored("b", kGreen), Colored("c", kRed), Plain("d")}},
      // An unclosed tag colours to the end.
      {"<color=#FF0000>open", {Colored("open", kRed)}},
      // Malformed or unknown tags, and closing tags with nothing open, stay as written.
      {"<color=#12345>x</color>", {Plain("<color=#12345>x</color>")}},
      {"<color=#GG0000>x", {Plain("<color=#GG0000>x")}},
      {"<color=red>x", {Plain("<color=red>x")}},
      {"x</color>y", {Plain("x</color>y")}},
      {"<b>bold</b>", {Plain("<b>bold</b>")}},
      {"<sprite=\"Star\" index=x>", {Plain("<sprite=\"Star\" index=x>")}},
      {"<sprite=\"\">", {Plain("<sprite=\"\">")}},
      {"<sprite=\"Star\" index=0", {Plain("<sprite=\"Star\" index=0")}},
      {"a < b <color=#FF0000>c</color>", {Plain("a < b "), Colored("c", kRed)}},
      {"<<color=#FF0000>c", {Plain("<"), Colored("c", kRed)}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // EXPECT lets the remaining cases run after a mismatch, and the streamed text tells which
    // input failed.
    EXPECT_EQ(RichText::Parse(c.text), c.runs) << c.text;
  }
}

TEST(RichText, WithRichTextOffEverythingIsPlain) {
  // The vector type is spelled out because the macro cannot deduce one from a bare braced list.
  EXPECT_EQ(RichText::Parse("<color=#FF0000>a</color>", false),
            std::vector<RichTextRun>{Plain("<color=#FF0000>a</color>")});
}
