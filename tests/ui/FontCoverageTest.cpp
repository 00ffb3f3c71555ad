// The embedded faces are cut to the characters the game shows: every character of every text
// in the game's sources and data draws with a glyph of its own in both faces, and so does
// every letter a player may type in a language written in Latin script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of each "..." literal in C++ source, with its escapes undone (\xC3\x97 is the
// two bytes of a multiplication sign); comments and character literals are skipped.
std::vector<std::string> StringLiterals(const std::string& source) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
      i = source.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
      i = source.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (c == '\'') {
      for (++i; i < source.size() && source[i] != '\''; ++i) {
        if (source[i] == '\\') ++i;
      }
    } else if (c == '"') {
      std::string text;
      for (++i; i < source.size() && source[i] != '"'; ++i) {
        if (source[i] != '\\' || i + 1 >= source.size()) {
          text += source[i];
          continue;
        }
        const char e = source[++i];
        if (e == 'x') {
          std::size_t used = 0;
          const int value = std::stoi(source.substr(i + 1, 2), &used, 16);
          text += static_cast<char>(value);
          i += used;
        } else {
          text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
      }
      out.push_back(std::move(text));
    }
  }
  return out;
}

void Strings(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_string()) out.push_back(j.get<std::string>());
  if (!j.is_structured()) return;
  for (const auto& [key, value] : j.items()) {
    if (j.is_object()) out.push_back(key);
    Strings(value, out);
  }
}

// Every character the game's texts use, with a file it comes from.
std::map<char32_t, std::string> GameCharacters() {
  std::map<char32_t, std::string> found;
  const fs::path root = TRAILMAZE_SOURCE_DIR;
  const auto add = [&](const std::vector<std::string>& texts, const fs::path& from) {
    for (const std::string& t : texts) {
      for (char32_t c : DecodeUtf8(t)) {
        if (c >= 0x20) found.emplace(c, fs::relative(from, root).string());
      }
    }
  };
  for (const char* dir : {"content", "ui", "scene", "services", "levels", "puzzle"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h") {
        add(StringLiterals(ReadFile(entry.path())), entry.path());
      }
    }
  }
  for (const auto& entry : fs::directory_iterator(root / "data")) {
    if (entry.path().extension() != ".json") continue;
    std::vector<std::string> texts;
    Strings(nlohmann::json::parse(ReadFile(entry.path())), texts);
    add(texts, entry.path());
  }
  return found;
}

}  // namespace

TEST(FontCoverage, TheLiteralReaderFindsEscapedCharactersAndSkipsComments) {
  const auto literals = StringLiterals(
      "// \"not this\"\nText(\"CLOSE \\xC3\\x97\"); char q = '\"'; /* \"nor this\" */ f(\"a\\\"b\");");
  ASSERT_EQ(literals.size(), 2u);
  EXPECT_EQ(literals[0], "CLOSE \xC3\x97");
  EXPECT_EQ(literals[1], "a\"b");
}

TEST(FontCoverage, EveryCharacterOfTheGamesTextsHasAGlyphInBothFaces) {
  const std::unique_ptr<Font> font = Font::CreateDefault();
  ASSERT_TRUE(font->valid());
  ASSERT_TRUE(font->hasBold());
  const auto characters = GameCharacters();
  ASSERT_TRUE(characters.contains(U'\u00D7')) << "the close buttons' sign is found in the sources";
  for (const auto& [c, file] : characters) {
    EXPECT_TRUE(font->HasGlyph(c, FontStyle::Regular)) << "U+" << std::hex << int(c) << " from " << file;
    EXPECT_TRUE(font->HasGlyph(c, FontStyle::Bold)) << "U+" << std::hex << int(c) << " from " << file;
  }
}

TEST(FontCoverage, EveryLatinLetterAPlayerTypesHasAGlyph) {
  const std::unique_ptr<Font> font = Font::CreateDefault();
  const struct {
    const char* what;
    char32_t first, last;
  } ranges[] = {
      {"Basic Latin", 0x20, 0x7E},
      {"Latin-1 Supplement", 0xA0, 0xFF},
      {"Latin Extended-A", 0x100, 0x17F},
      {"dashes and quotes", 0x2013, 0x2014},
      {"ellipsis", 0x2026, 0x2026},
      {"euro sign", 0x20AC, 0x20AC},
  };
  for (const auto& r : ranges) {
    for (char32_t c = r.first; c <= r.last; ++c) {
      if (c == 0xAD) continue;  // the soft hyphen shows only where a line breaks
      for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        EXPECT_TRUE(font->HasGlyph(c, style)) << r.what << ": U+" << std::hex << int(c);
      }
    }
  }
}
