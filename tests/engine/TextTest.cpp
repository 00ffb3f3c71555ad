// Reading numbers and pieces out of text: whole texts only, the type's own range, no locale,
// and pieces that keep their empty ones.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"

namespace {

// Runs tables of literal inputs through the engine's text helpers and compares each result with
// the expected value. The number parsers answer with an optional, so rejected text shows up as an
// empty result rather than as zero. Trim and Split are checked on the views they give back. The
// float test also swaps the process-wide locale while its table runs and puts the earlier one back
// at the end. Each failure prints the input in quotes, which makes stray blanks visible.
TEST(Text, ParseIntReadsOnlyAWholeDecimalNumberThatFitsItsType) {
  struct Case {
    std::string_view text;
    std::optional<int> asInt;
    std::optional<unsigned long long> asUnsigned;
  };
  // Both types read the same text, so their limits show side by side: 2147483648 is one past
  // INT_MAX and gives nothing for int, yet fits the unsigned type; 18446744073709551616 is one
  // past ULLONG_MAX and fits neither.
  const Case cases[] = {
      {"0", 0, 0ull},
      {"42", 42, 42ull},
      {"-7", -7, std::nullopt},  // no wrap-around into a huge unsigned value
      {"2147483647", INT_MAX, 2147483647ull},
      {"2147483648", std::nullopt, 2147483648ull},
      {"-2147483648", INT_MIN, std::nullopt},
      {"18446744073709551615", std::nullopt, ULLONG_MAX},
      {"18446744073709551616", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"+5", std::nullopt, std::nullopt},
      {" 5", std::nullopt, std::nullopt},
      {"5 ", std::nullopt, std::nullopt},
      {"12x", std::nullopt, std::nullopt},
      {"1.0", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::ParseInt<int>(c.text), c.asInt) << '"' << c.text << '"';
    EXPECT_EQ(engine::ParseInt<unsigned long long>(c.text), c.asUnsigned) << '"' << c.text << '"';
  }
  // A number is read within the text given, never past its end.
  const std::string_view cut = std::string_view("123456").substr(0, 3);
  // The characters 456 still follow the view in memory, so a parser that ran on to the terminator
  // would give 123456.
  EXPECT_EQ(engine::ParseInt<std::int32_t>(cut), 123);
}

// A locale that writes decimals with a comma and groups with a dot.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character's numeric value is the group size, so this means groups of three digits, not the
  // digit 3.
  std::string do_grouping() const override { return "\3"; }
};

TEST(Text, ParseFloatReadsAFiniteDecimalNumberWithADotWhateverTheLocale) {
  struct Case {
    std::string_view text;
    std::optional<float> value;
  };
  const Case cases[] = {
      {"0.3", 0.3f},          {"-2", -2.0f},          {"1e-1", 0.1f},
      {"1.000", 1.0f},        {"6", 6.0f},            {"0,3", std::nullopt},
      {"", std::nullopt},     {"abc", std::nullopt},  {"nan", std::nullopt},
      {"inf", std::nullopt},  {"1e39", std::nullopt}, {"-infinity", std::nullopt},
      {"+1", std::nullopt},   {" 1", std::nullopt},   {"0x1p-2", std::nullopt},
      {"0.3abc", std::nullopt},
  };
  // The new locale owns the facet and deletes it with its last reference, so there is no delete
  // here.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  for (const Case& c : cases) {
    const std::optional<float> value = engine::ParseFloat(c.text);
    // Presence must agree first, since the comparison below dereferences both optionals.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (value) {
      EXPECT_FLOAT_EQ(*value, *c.value) << '"' << c.text << '"';
    }
  }
  std::locale::global(previous);
}

TEST(Text, TrimTakesTheGivenCharactersOffBothEndsOnly) {
  struct Case {
    std::string_view text;
    std::string_view characters;
    std::string_view trimmed;
  };
  // With only a space to strip, the tabs at the ends of the fifth text shield the spaces inside
  // them, so it comes back whole.
  const Case cases[] = {
      {" \t 0.45 \r\n", engine::kWhitespace, "0.45"},
      {"a b", engine::kWhitespace, "a b"},
      {" \t\n\r", engine::kWhitespace, ""},
      {"", engine::kWhitespace, ""},
      {"\t x \t", " ", "\t x \t"},
      {"  name = \"x\"  ", " ", "name = \"x\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Trim(c.text, c.characters), c.trimmed) << '"' << c.text << '"';
  }
}

TEST(Text, SplitKeepsEveryPieceEmptyOnesIncluded) {
  using Pieces = std::vector<std::string_view>;
  struct Case {
    std::string_view text;
    Pieces pieces;
  };
  // The piece count is the separator count plus one: "0/20/" has two slashes and gives three
  // pieces, and empty text gives one empty piece.
  const Case cases[] = {
      {"1/2/3", {"1", "2", "3"}}, {"a//b", {"a", "", "b"}}, {"", {""}},
      {"/", {"", ""}},            {"0/20/", {"0", "20", ""}}, {"one", {"one"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Split(c.text, '/'), c.pieces) << '"' << c.text << '"';
  }
}

}  // namespace
