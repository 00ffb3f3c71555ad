// Built-in values of the configuration record and its derived world properties.
#include "services/Config.h"

#include <cstddef>

#include "engine/platform/Screen.h"

extern const unsigned char data_config_levels[];
extern const std::size_t data_config_levels_size;

bool Config::isTest = true;
float Config::playerMovementSpeed = 0.3f;
float Config::playerRotateSpeed = 0.15f;
bool Config::isMoveableOnboard = true;
glm::vec3 Config::blockColliderOnAirSize{0.3f, 0.5f, 0.3f};
glm::vec3 Config::blockColliderOnboardSize{1.0f, 0.2f, 1.0f};
bool Config::isGameBusy = false;
float Config::handleDistance = static_cast<float>(engine::Screen::height()) / 12.0f;  // see SetScreenHeight
float Config::environmentRate = 0.1f;
float Config::homeSceneEnvironmentRate = 0.0f;
float Config::version = 1.0f;
int Config::log_output = 1;
float Config::minCameraSize = 6.0f;
float Config::glowAllDelay = 0.07f;
float Config::glowAllDuration = 0.3f;
float Config::endStepMoveUpDuration = 0.5f;
int Config::maxTutorialLevelID = 2;
std::string Config::hintButtonPosition = "l";
std::vector<int> Config::unlockWorldValues = {0, 15, 300, 500, 700};
std::vector<std::string> Config::unlockWorldType = {"l", "l", "g", "g", "g"};
std::vector<int> Config::worldsOrder = {2, 1, 5, 4, 3};
int Config::InterAdDelay = 60;
int Config::hintRemintTime = 25;
int Config::gotoWorldButton = 1;
int Config::unableBlockColorOn = 1;
int Config::nextWorldPopup = 1;
std::string Config::remoteLeveltext = Config::BuiltInLevelText();
int Config::worldOrderIndex = 0;
std::map<int, std::string> Config::world_scenes = {
    {1, "WaterScene"}, {2, "ForestScene"},     {3, "LavaScene"},
    {4, "UnderworldScene"}, {5, "SwampScene"}, {6, "TestScene"}};
std::map<int, std::string> Config::world_subtitles = {
    {1, "Water"}, {2, "Forest"}, {3, "Lava"}, {4, "Underworld"}, {5, "Swamp"}, {6, ""}};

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
