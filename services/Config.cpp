// Built-in values of the configuration record, putting them back, the derived world
// properties, and reading the remote values over them.
//
// Sections: built-in values | world properties | remote values
#include "services/Config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Text.h"
#include "services/RemoteConfig.h"

extern const unsigned char data_config_levels[];
extern const std::size_t data_config_levels_size;

// ---- built-in values

#define TRAILMAZE_CONFIG_DEFINE(type, name, value, ...) type Config::name = value;
TRAILMAZE_CONFIG_FIELDS(TRAILMAZE_CONFIG_DEFINE, TRAILMAZE_CONFIG_DEFINE)
#undef TRAILMAZE_CONFIG_DEFINE

// GCC 12 at -O3 warns falsely about overlapping copies inside the inlined string assignments
// (the same false -Wrestrict as in a string concatenation chain); the copies are plain ones.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
void Config::ResetToDefaults() {
#define TRAILMAZE_CONFIG_RESET(type, name, value, ...) name = value;
  TRAILMAZE_CONFIG_FIELDS(TRAILMAZE_CONFIG_RESET, TRAILMAZE_CONFIG_RESET)
#undef TRAILMAZE_CONFIG_RESET
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// A height of 1920 gives a lift of 160 px. The same divisor stands in SetScreenHeight and as the
// "12" in RemoteDefaults, so the three change together.
float Config::DefaultHandleDistance() {
  return static_cast<float>(engine::Screen::height()) / 12.0f;  // see SetScreenHeight
}

Config::WorldNames Config::DefaultWorldScenes() {
  return {{1, "WaterScene"},      {2, "ForestScene"}, {3, "LavaScene"},
          {4, "UnderworldScene"}, {5, "SwampScene"},  {6, "TestScene"}};
}

// Keyed by world ID, not by order index. The test world keeps an entry with an empty text, so a
// lookup of ID 6 still finds one.
Config::WorldNames Config::DefaultWorldSubtitles() {
  return {{1, "Water"}, {2, "Forest"}, {3, "Lava"}, {4, "Underworld"}, {5, "Swamp"}, {6, ""}};
}

std::string Config::BuiltInLevelText() {
  // The length comes from the size symbol, so the table needs no terminating zero.
  return std::string(reinterpret_cast<const char*>(data_config_levels), data_config_levels_size);
}

// ---- world properties

int Config::WorldAt(int orderIndex) {
  // A remote order shorter than the index must not read past the table.
  if (orderIndex >= 0 && orderIndex < static_cast<int>(worldsOrder.size())) {
    return worldsOrder[static_cast<std::size_t>(orderIndex)];
  }
  // Reached for a negative or too large index. With the order 2/1/5/4/3, index 9 gives world 2; an
  // empty order gives world 1, as front() must not be called on it.
  return worldsOrder.empty() ? 1 : worldsOrder.front();
}

int Config::WorldID() {
  // Has to precede WorldAt: with five entries, index 5 is out of range and would fall back to the
  // first world.
  if (worldOrderIndex == testWorldOrderIndex) return testWorldID;
  return WorldAt(worldOrderIndex);
}

int Config::previousOrderIndex() {
  // Wraps from the first entry to the last, 0 to 4 with five worlds. An empty order gives -1,
  // which WorldAt turns into world 1.
  if (worldOrderIndex == 0) return static_cast<int>(worldsOrder.size()) - 1;
  return worldOrderIndex - 1;
}

int Config::nextOrderIndex() {
  int next = worldOrderIndex + 1;
  // Index 4 of five wraps to 0, and so does the test world's index 5, so stepping forward through
  // five worlds never lands on the test world.
  return next >= static_cast<int>(worldsOrder.size()) ? 0 : next;
}

int Config::previousWorldID() { return WorldAt(previousOrderIndex()); }
int Config::nextWorldID() { return WorldAt(nextOrderIndex()); }

// Overwrites a lift taken from remote configuration, so it belongs before SetRemoteConfigValues.
void Config::SetScreenHeight(int pixels) { handleDistance = static_cast<float>(pixels) / 12.0f; }

// ---- remote values

namespace {

constexpr std::size_t kWorldCount = 5;  // playable worlds; world IDs 1 to 5

// What a parser makes of a remote text: the field's new value, or what the text is not.
template <class T>
struct Parsed {
  std::optional<T> value;
  std::string_view why;
};

template <class T>
Parsed<T> Refused(std::string_view why) {
  return {std::nullopt, why};
}

// A remote number may stand between spaces and start with one "+", as the game's remote values
// have always been written; a sign after the "+" is no number.
std::optional<std::string_view> NumberText(std::string_view text) {
  text = engine::Trim(text);
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
  }
  return text;
}

std::optional<int> RemoteInt(std::string_view text) {
  const std::optional<std::string_view> number = NumberText(text);
  return number ? engine::ParseInt<int>(*number) : std::nullopt;
}

std::optional<std::vector<int>> RemoteIntList(std::string_view text) {
  std::vector<int> values;
  for (std::string_view piece : engine::Split(text, '/')) {
    const std::optional<int> value = RemoteInt(piece);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

bool IsWorldPermutation(const std::vector<int>& order) {
  if (order.size() != kWorldCount) return false;
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    // Sorted, a valid order reads 1 to 5, so entry i must be i + 1. 1/1/3/4/5 fails at index 1,
    // where 1 stands instead of 2.
    if (sorted[i] != static_cast<int>(i) + 1) return false;
  }
  return true;
}

// The parsers of the field list's REMOTE rows. Texts are taken as they are; the others may
// refuse a text, and the field then keeps its value.

std::string AsText(std::string text) { return text; }

// Every piece between "/" marks, empty ones included: "a//b" is three pieces, "" is one.
std::vector<std::string> AsTextList(std::string text) {
  std::vector<std::string> pieces;
  for (std::string_view piece : engine::Split(text, '/')) pieces.emplace_back(piece);
  return pieces;
}

Parsed<float> AsFloat(std::string_view text) {
  const std::optional<std::string_view> number = NumberText(text);
  if (const std::optional<float> value = number ? engine::ParseFloat(*number) : std::nullopt) {
    return {value};
  }
  return Refused<float>("not a finite number");
}

Parsed<int> AsInt(std::string_view text) {
  if (const std::optional<int> value = RemoteInt(text)) return {value};
  return Refused<int>("not a whole number");
}

// The value divides the screen height: the lift is a fraction of the screen.
Parsed<float> AsLift(std::string_view text) {
  const Parsed<float> divisor = AsFloat(text);
  if (!divisor.value) return divisor;
  if (*divisor.value <= 0.0f) return Refused<float>("not a divisor above 0");
  const float lift = static_cast<float>(engine::Screen::height()) / *divisor.value;
  if (!std::isfinite(lift)) return Refused<float>("too small a divisor");
  return {lift};
}

Parsed<std::vector<int>> AsIntList(std::string_view text) {
  if (std::optional<std::vector<int>> list = RemoteIntList(text)) return {std::move(list)};
  return Refused<std::vector<int>>("a list with a piece that is no whole number");
}

Parsed<std::vector<int>> AsWorldOrder(std::string_view text) {
  std::optional<std::vector<int>> order = RemoteIntList(text);
  if (order && IsWorldPermutation(*order)) return {std::move(order)};
  return Refused<std::vector<int>>("not the world IDs 1 to 5 each once");
}

// A value as a log line shows it: quoted, long texts cut short.
std::string ShownValue(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about a "x" + s chain.
  std::string shown = "\"";
  shown += text.substr(0, kLongest);
  if (text.size() <= kLongest) return shown += '"';
  shown += "...\" (";
  shown += std::to_string(text.size());
  return shown += " characters)";
}

std::string Written(float value) {
  char buffer[32];
  // Gives the shortest text that reads back as the same float, 0.3f as "0.3". to_chars writes no
  // terminator, so the string ends at result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
std::string Written(int value) { return std::to_string(value); }
std::string Written(const std::vector<int>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) text += '/';
    text += std::to_string(values[i]);
  }
  return text;
}

// Reads one remote text into its field with the row's parser; a refused text keeps the field
// and says so in one line.
template <auto Parse, class T>
void Read(std::string_view key, std::string text, T& field) {
  if constexpr (std::is_same_v<std::invoke_result_t<decltype(Parse), std::string>, T>) {
    field = Parse(std::move(text));
  } else {
    Parsed<T> parsed = Parse(text);
    if (parsed.value) {
      field = std::move(*parsed.value);
    } else {
      engine::Log::Warning("Remote configuration: \"" + std::string(key) + "\" is " +
                           ShownValue(text) + ", " + std::string(parsed.why) + "; keeping " +
                           Written(field));
    }
  }
}

// One REMOTE row of the field list: its key, the service's default, and its reader.
struct RemoteField {
  const char* key;
  std::string (*remoteDefault)();
  void (*read)(std::string_view key, std::string text);
};

#define TRAILMAZE_CONFIG_LOCAL_ROW(type, name, value)
#define TRAILMAZE_CONFIG_REMOTE_ROW(type, name, value, key, remoteDefault, parse)           \
  RemoteField{key, [] { return std::string(remoteDefault); },                              \
              [](std::string_view k, std::string text) {                                   \
                Read<parse>(k, std::move(text), Config::name);                             \
              }},
constexpr RemoteField kRemoteFields[] = {
    TRAILMAZE_CONFIG_FIELDS(TRAILMAZE_CONFIG_LOCAL_ROW, TRAILMAZE_CONFIG_REMOTE_ROW)};
#undef TRAILMAZE_CONFIG_REMOTE_ROW
#undef TRAILMAZE_CONFIG_LOCAL_ROW

}  // namespace

std::vector<std::pair<std::string, std::string>> Config::RemoteDefaults() {
  std::vector<std::pair<std::string, std::string>> defaults;
  for (const RemoteField& field : kRemoteFields) {
    defaults.emplace_back(field.key, field.remoteDefault());
  }
  return defaults;
}

void Config::SetRemoteConfigValues() {
  const RemoteConfig& service = RemoteConfig::DefaultInstance();
  SetRemoteConfigValues([&service](const std::string& key) { return service.GetValue(key); });
}

void Config::SetRemoteConfigValues(const RemoteValueSource& value) {
  for (const RemoteField& field : kRemoteFields) {
    if (std::optional<std::string> text = value(field.key)) {
      field.read(field.key, std::move(*text));
    }
  }
}
