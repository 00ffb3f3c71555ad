// The game's one record of tunable values and world tables: static fields with built-in values,
// overwritten from remote configuration before the first world scene opens.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

// Every tunable field, once. A LOCAL row is type, name, built-in value; a REMOTE row adds the
// remote key that overwrites the field, the remote-configuration service's default for that key
// and the parser (in Config.cpp) that reads the key's text into the field. A comment gives the
// unit or meaning. The one list declares the fields, defines them, is what ResetToDefaults puts
// back, and is the remote keys' table: REMOTE rows are read in the order they stand here, so a
// new field cannot miss its reset, its default or its parser. A value with a comma goes in
// parentheses.
#define TRAILMAZE_CONFIG_FIELDS(LOCAL, REMOTE)                                                    \
  /* the catalogue's text */                                                                      \
  REMOTE(std::string, remoteLeveltext, Config::BuiltInLevelText(), "remoteLeveltext",             \
         Config::BuiltInLevelText(), AsText)                                                      \
  /* s per cell of the walk */                                                                    \
  REMOTE(float, playerMovementSpeed, 0.3f, "playerMovementSpeed", "0.3", AsFloat)                 \
  /* s per turn */                                                                                \
  REMOTE(float, playerRotateSpeed, 0.15f, "playerRotateSpeed", "0.15", AsFloat)                   \
  /* px the piece is lifted: screen height / 12; the remote value is the divisor */               \
  REMOTE(float, handleDistance, Config::DefaultHandleDistance(), "handleDistance", "12", AsLift)  \
  /* last level that replays the drag tutorial */                                                 \
  REMOTE(int, maxTutorialLevelID, 2, "maxTutorialLevelID", "2", AsInt)                            \
  /* s between interstitials */                                                                   \
  REMOTE(int, InterAdDelay, 60, "InterAdDelay", "60", AsInt)                                      \
  /* lower bound of the camera framing size */                                                    \
  REMOTE(float, minCameraSize, 6.0f, "minCameraSize", "6", AsFloat)                               \
  /* scenery chance per free ground cell */                                                       \
  REMOTE(float, environmentRate, 0.1f, "environmentRate", "0.1", AsFloat)                         \
  /* the same while the start scene is built */                                                   \
  REMOTE(float, homeSceneEnvironmentRate, 0.0f, "homeSceneEnvironmentRate", "0", AsFloat)         \
  /* "l" keeps the layout, "r" swaps sides */                                                     \
  REMOTE(std::string, hintButtonPosition, "l", "hintButtonPosition", "l", AsText)                 \
  /* 1 = on; read through GotoWorldButton() */                                                    \
  REMOTE(int, gotoWorldButton, 1, "gotoWorldButton", "1", AsInt)                                  \
  /* 1 = on; read through UnableBlockColorOn() */                                                 \
  REMOTE(int, unableBlockColorOn, 1, "unableBlockColorOn", "1", AsInt)                            \
  /* 1 = on; read through NextWorldPopup() */                                                     \
  REMOTE(int, nextWorldPopup, 1, "nextWorldPopup", "1", AsInt)                                    \
  /* s before the hint reminder */                                                                \
  REMOTE(int, hintRemintTime, 25, "hintRemintTime", "25", AsInt)                                  \
  /* unlock threshold per order index */                                                          \
  REMOTE(std::vector<int>, unlockWorldValues, (std::vector<int>{0, 15, 300, 500, 700}),           \
         "unlockWorldValue", "0/20/200/50/500", AsIntList)                                        \
  /* unlock kind per order index: "l" level, "g" gold */                                          \
  REMOTE(std::vector<std::string>, unlockWorldType,                                               \
         (std::vector<std::string>{"l", "l", "g", "g", "g"}), "unlockWorldType", "l/l/g/g/g",     \
         AsTextList)                                                                              \
  /* world ID per order index */                                                                  \
  REMOTE(std::vector<int>, worldsOrder, (std::vector<int>{2, 1, 5, 4, 3}), "worldsOrder",         \
         "1/2/3/4/5", AsWorldOrder)                                                               \
  LOCAL(bool, isTest, true)                 /* in-game speed-up and test buttons */               \
  LOCAL(bool, isMoveableOnboard, true)      /* a dropped piece can be picked up again */          \
  LOCAL(glm::vec3, blockColliderOnAirSize, (glm::vec3(0.3f, 0.5f, 0.3f)))  /* off the board */    \
  LOCAL(glm::vec3, blockColliderOnboardSize, (glm::vec3(1.0f, 0.2f, 1.0f)))  /* on the board */   \
  LOCAL(bool, isGameBusy, false)            /* input locked while a solved level completes */     \
  LOCAL(float, version, 1.0f)               /* reported to the backend */                         \
  LOCAL(int, log_output, 1)                 /* 1 uploads log lines */                             \
  LOCAL(float, glowAllDelay, 0.07f)         /* s per step of the route glow */                    \
  LOCAL(float, glowAllDuration, 0.3f)       /* s one cell glows up */                             \
  LOCAL(float, endStepMoveUpDuration, 0.5f)  /* s of the end step animation */                    \
  LOCAL(int, worldOrderIndex, 0)            /* current world order index */                       \
  /* scene name per world ID */                                                                   \
  LOCAL(Config::WorldNames, world_scenes, Config::DefaultWorldScenes())                           \
  /* subtitle per world ID, shown by the logo popup */                                            \
  LOCAL(Config::WorldNames, world_subtitles, Config::DefaultWorldSubtitles())

class Config {
 public:
  Config() = delete;

  using WorldNames = std::map<int, std::string>;  // a name per world ID

#define TRAILMAZE_CONFIG_DECLARE(type, name, value, ...) static type name;
  TRAILMAZE_CONFIG_FIELDS(TRAILMAZE_CONFIG_DECLARE, TRAILMAZE_CONFIG_DECLARE)
#undef TRAILMAZE_CONFIG_DECLARE

  // Puts every field above back to its built-in value (handleDistance follows the screen of
  // the moment); tests start from it.
  static void ResetToDefaults();

  // The order index of the test world; it maps to world ID 6 whatever the order holds.
  static constexpr int testWorldOrderIndex = 5;
  static constexpr int testWorldID = 6;

  static int WorldOrderIndex() { return worldOrderIndex; }
  static void WorldOrderIndex(int value) { worldOrderIndex = value; }
  static int WorldID();
  static int previousOrderIndex();
  static int nextOrderIndex();
  static int previousWorldID();
  static int nextWorldID();
  static bool UnableBlockColorOn() { return unableBlockColorOn == 1; }
  static bool GotoWorldButton() { return gotoWorldButton == 1; }
  static bool NextWorldPopup() { return nextWorldPopup == 1; }

  // The built-in level text (the default of remoteLeveltext).
  static std::string BuiltInLevelText();
  // Built-in values that take more than an expression.
  static float DefaultHandleDistance();
  static WorldNames DefaultWorldScenes();
  static WorldNames DefaultWorldSubtitles();
  // The values that follow the screen (the drag lift is a twelfth of its height); the app
  // calls it once the platform knows the screen, before the first scene.
  static void SetScreenHeight(int pixels);

  // The remote keys in the order they are read, each with the value the remote-configuration
  // service falls back to when it holds none of its own (registered as its defaults).
  static std::vector<std::pair<std::string, std::string>> RemoteDefaults();
  // The text a remote-configuration source holds under a key, or nothing.
  using RemoteValueSource = std::function<std::optional<std::string>(const std::string& key)>;
  // Overwrites every field that has a remote key from the remote-configuration service's
  // active values (RemoteConfig::DefaultInstance()). Numbers are read with "." as the decimal
  // separator whatever the machine's locale; lists are "/"-separated. A value that cannot be
  // used (no number, not finite, a drag divisor of 0 or below, a world order that is not 1 to 5
  // each once, a list piece that is no number) keeps the field as it was, with one log line; a
  // key with no value keeps it silently. The saved unlock copies are not written here: whoever
  // applies the values writes them next (SaveManager::CopyUnlockWorlds).
  static void SetRemoteConfigValues();
  static void SetRemoteConfigValues(const RemoteValueSource& value);

 private:
  // The world ID at an order index, or the first world when the order has no such entry.
  static int WorldAt(int orderIndex);
};
