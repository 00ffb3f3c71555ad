// Built-in values of the configuration record, putting them back, and the derived world
// properties.
#include "services/Config.h"

#include <cstddef>

#include "engine/platform/Screen.h"

extern const unsigned char data_config_levels[];
extern const std::size_t data_config_levels_size;

#define TRAILMAZE_CONFIG_DEFINE(type, name, value) type Config::name = value;
TRAILMAZE_CONFIG_FIELDS(TRAILMAZE_CONFIG_DEFINE)
#undef TRAILMAZE_CONFIG_DEFINE

// GCC 12 at -O3 warns falsely about overlapping copies inside the inlined string assignments
// (the same false -Wrestrict as in a string concatenation chain); the copies are plain ones.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void Config::ResetToDefaults() {
#define TRAILMAZE_CONFIG_RESET(type, name, value) name = value;
  TRAILMAZE_CONFIG_FIELDS(TRAILMAZE_CONFIG_RESET)
#undef TRAILMAZE_CONFIG_RESET
}
#pragma GCC diagnostic pop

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
