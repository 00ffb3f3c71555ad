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
#include <system_error>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "services/RemoteConfig.h"
#include "services/SaveManager.h"

extern const unsigned char data_config_levels[];
extern const std::size_t data_config_levels_size;

// ---- built-in values

#define TRAILMAZE_CONFIG_DEFINE(type, name, value) type Config::name = value;
TRAILMAZE_CONFIG_FIELDS(TRAILMAZE_CONFIG_DEFINE)
#undef TRAILMAZE_CONFIG_DEFINE

// GCC 12 at -O3 warns falsely about overlapping copies inside the inlined string assignments
// (the same false -Wrestrict as in a string concatenation chain); the copies are plain ones.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
void Config::ResetToDefaults() {
#define TRAILMAZE_CONFIG_RESET(type, name, value) name = value;
  TRAILMAZE_CONFIG_FIELDS(TRAILMAZE_CONFIG_RESET)
#undef TRAILMAZE_CONFIG_RESET
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

float Config::DefaultHandleDistance() {
  return static_cast<float>(engine::Screen::height()) / 12.0f;  // see SetScreenHeight
}

Config::WorldNames Config::DefaultWorldScenes() {
  return {{1, "WaterScene"},      {2, "ForestScene"}, {3, "LavaScene"},
          {4, "UnderworldScene"}, {5, "SwampScene"},  {6, "TestScene"}};
}

Config::WorldNames Config::DefaultWorldSubtitles() {
  return {{1, "Water"}, {2, "Forest"}, {3, "Lava"}, {4, "Underworld"}, {5, "Swamp"}, {6, ""}};
}

std::string Config::BuiltInLevelText() {
  return std::string(reinterpret_cast<const char*>(data_config_levels), data_config_levels_size);
}

// ---- world properties

int Config::WorldAt(int orderIndex) {
  // A remote order shorter than the index must not read past the table.
  if (orderIndex >= 0 && orderIndex < static_cast<int>(worldsOrder.size())) {
    return worldsOrder[static_cast<std::size_t>(orderIndex)];
  }
  return worldsOrder.empty() ? 1 : worldsOrder.front();
}

int Config::WorldID() {
  if (worldOrderIndex == testWorldOrderIndex) return testWorldID;
  return WorldAt(worldOrderIndex);
}

int Config::previousOrderIndex() {
  if (worldOrderIndex == 0) return static_cast<int>(worldsOrder.size()) - 1;
  return worldOrderIndex - 1;
}

int Config::nextOrderIndex() {
  int next = worldOrderIndex + 1;
  return next >= static_cast<int>(worldsOrder.size()) ? 0 : next;
}

int Config::previousWorldID() { return WorldAt(previousOrderIndex()); }
int Config::nextWorldID() { return WorldAt(nextOrderIndex()); }

void Config::SetScreenHeight(int pixels) { handleDistance = static_cast<float>(pixels) / 12.0f; }

// ---- remote values

std::vector<std::pair<std::string, std::string>> Config::RemoteDefaults() {
  return {{"remoteLeveltext", BuiltInLevelText()},
          {"playerMovementSpeed", "0.3"},
          {"playerRotateSpeed", "0.15"},
          {"handleDistance", "12"},
          {"maxTutorialLevelID", "2"},
          {"InterAdDelay", "60"},
          {"minCameraSize", "6"},
          {"environmentRate", "0.1"},
          {"homeSceneEnvironmentRate", "0"},
          {"hintButtonPosition", "l"},
          {"gotoWorldButton", "1"},
          {"unableBlockColorOn", "1"},
          {"nextWorldPopup", "1"},
          {"hintRemintTime", "25"},
          {"unlockWorldValue", "0/20/200/50/500"},
          {"unlockWorldType", "l/l/g/g/g"},
          {"worldsOrder", "1/2/3/4/5"}};
}

namespace {

constexpr std::size_t kWorldCount = 5;  // playable worlds; world IDs 1 to 5

std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// A leading "+" is allowed, as the game's remote values have always been written; a sign after
// it is not.
bool StripPlus(std::string_view& text) {
  if (text.empty() || text.front() != '+') return true;
  text.remove_prefix(1);
  return !text.empty() && text.front() != '-' && text.front() != '+';
}

// A finite decimal number with "." as its separator; std::from_chars reads no locale.
std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!StripPlus(text) || text.empty()) return std::nullopt;
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [stop, fault] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (fault != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  if (!StripPlus(text) || text.empty()) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, fault] = std::from_chars(text.data(), end, value, 10);
  if (fault != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Every piece between "/" marks, empty ones included: "a//b" is three pieces, "" is one.
std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> pieces;
  while (true) {
    const std::size_t cut = text.find('/');
    pieces.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) return pieces;
    text.remove_prefix(cut + 1);
  }
}

std::optional<std::vector<int>> ParseIntList(std::string_view text) {
  std::vector<int> values;
  for (std::string_view piece : SplitList(text)) {
    const std::optional<int> value = ParseInt(piece);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

// A value as a log line shows it: quoted, long texts cut short.
std::string Shown(std::string_view text) {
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

template <class T>
void Refuse(const std::string& key, std::string_view text, std::string_view why, const T& kept) {
  engine::Log::Warning("Remote configuration: \"" + key + "\" is " + Shown(text) + ", " +
                       std::string(why) + "; keeping " + Written(kept));
}

bool IsWorldPermutation(const std::vector<int>& order) {
  if (order.size() != kWorldCount) return false;
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (sorted[i] != static_cast<int>(i) + 1) return false;
  }
  return true;
}

}  // namespace

void Config::SetRemoteConfigValues() {
  const RemoteConfig& service = RemoteConfig::DefaultInstance();
  SetRemoteConfigValues([&service](const std::string& key) { return service.GetValue(key); });
}

void Config::SetRemoteConfigValues(const RemoteValueSource& value) {
  const auto text = [&value](const std::string& key, std::string& field) {
    if (std::optional<std::string> v = value(key)) field = std::move(*v);
  };
  const auto number = [&value](const std::string& key, auto& field) {
    const std::optional<std::string> v = value(key);
    if (!v) return;
    using Field = std::remove_reference_t<decltype(field)>;
    std::optional<Field> parsed;
    if constexpr (std::is_same_v<Field, float>) {
      parsed = ParseFloat(*v);
    } else {
      parsed = ParseInt(*v);
    }
    if (parsed) {
      field = *parsed;
    } else {
      Refuse(key, *v, std::is_same_v<Field, float> ? "not a finite number" : "not a whole number",
             field);
    }
  };

  text("remoteLeveltext", remoteLeveltext);
  number("playerMovementSpeed", playerMovementSpeed);
  number("playerRotateSpeed", playerRotateSpeed);
  if (const std::optional<std::string> v = value("handleDistance")) {
    // The value divides the screen height: the lift is a fraction of the screen.
    const std::optional<float> divisor = ParseFloat(*v);
    if (!divisor) {
      Refuse("handleDistance", *v, "not a finite number", handleDistance);
    } else if (*divisor <= 0.0f) {
      Refuse("handleDistance", *v, "not a divisor above 0", handleDistance);
    } else {
      const float lift = static_cast<float>(engine::Screen::height()) / *divisor;
      if (std::isfinite(lift)) {
        handleDistance = lift;
      } else {
        Refuse("handleDistance", *v, "too small a divisor", handleDistance);
      }
    }
  }
  number("maxTutorialLevelID", maxTutorialLevelID);
  number("InterAdDelay", InterAdDelay);
  number("minCameraSize", minCameraSize);
  number("environmentRate", environmentRate);
  number("homeSceneEnvironmentRate", homeSceneEnvironmentRate);
  text("hintButtonPosition", hintButtonPosition);
  number("gotoWorldButton", gotoWorldButton);
  number("unableBlockColorOn", unableBlockColorOn);
  number("nextWorldPopup", nextWorldPopup);
  number("hintRemintTime", hintRemintTime);

  if (const std::optional<std::string> v = value("unlockWorldValue")) {
    if (std::optional<std::vector<int>> list = ParseIntList(*v)) {
      unlockWorldValues = std::move(*list);
    } else {
      Refuse("unlockWorldValue", *v, "a list with a piece that is no whole number",
             unlockWorldValues);
    }
  }
  // The saved copies follow the list in force, refused remote value or not: the home panel
  // opens worlds from them.
  for (std::size_t i = 0; i < unlockWorldValues.size(); ++i) {
    SaveManager::SetUnlockWorldValue(static_cast<int>(i), unlockWorldValues[i]);
  }

  if (const std::optional<std::string> v = value("unlockWorldType")) {
    unlockWorldType.clear();
    for (std::string_view piece : SplitList(*v)) unlockWorldType.emplace_back(piece);
  }
  for (std::size_t i = 0; i < unlockWorldType.size(); ++i) {
    SaveManager::SetUnlockWorldType(static_cast<int>(i), unlockWorldType[i]);
  }

  if (const std::optional<std::string> v = value("worldsOrder")) {
    std::optional<std::vector<int>> order = ParseIntList(*v);
    if (order && IsWorldPermutation(*order)) {
      worldsOrder = std::move(*order);
    } else {
      Refuse("worldsOrder", *v, "not the world IDs 1 to 5 each once", worldsOrder);
    }
  }
}
