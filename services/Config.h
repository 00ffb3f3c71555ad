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

// Every tunable field, once: type, name, built-in value, comment (unit; the value is the third
// argument). The one list declares the fields, defines them and is what ResetToDefaults puts
// back, so a new field cannot miss its reset. A value with a comma goes in parentheses.
#define TRAILMAZE_CONFIG_FIELDS(X)                                                             \
  X(bool, isTest, true)                     /* in-game speed-up and test buttons */           \
  X(float, playerMovementSpeed, 0.3f)       /* s per cell of the walk */                      \
  X(float, playerRotateSpeed, 0.15f)        /* s per turn */                                  \
  X(bool, isMoveableOnboard, true)          /* a dropped piece can be picked up again */      \
  X(glm::vec3, blockColliderOnAirSize, (glm::vec3(0.3f, 0.5f, 0.3f)))  /* off the board */    \
  X(glm::vec3, blockColliderOnboardSize, (glm::vec3(1.0f, 0.2f, 1.0f)))  /* on the board */   \
  X(bool, isGameBusy, false)                /* input locked while a solved level completes */ \
  X(float, handleDistance, Config::DefaultHandleDistance())  /* px lift: screen height / 12 */ \
  X(float, environmentRate, 0.1f)           /* scenery chance per free ground cell */         \
  X(float, homeSceneEnvironmentRate, 0.0f)  /* the same while the start scene is built */     \
  X(float, version, 1.0f)                   /* reported to the backend */                     \
  X(int, log_output, 1)                     /* 1 uploads log lines */                         \
  X(float, minCameraSize, 6.0f)             /* lower bound of the camera framing size */      \
  X(float, glowAllDelay, 0.07f)             /* s per step of the route glow */                \
  X(float, glowAllDuration, 0.3f)           /* s one cell glows up */                         \
  X(float, endStepMoveUpDuration, 0.5f)     /* s of the end step animation */                 \
  X(int, maxTutorialLevelID, 2)             /* last level that replays the drag tutorial */   \
  X(std::string, hintButtonPosition, "l")   /* "l" keeps the layout, "r" swaps sides */       \
  X(std::vector<int>, unlockWorldValues, (std::vector<int>{0, 15, 300, 500, 700}))            \
  /* unlock threshold per order index */                                                      \
  X(std::vector<std::string>, unlockWorldType,                                                \
    (std::vector<std::string>{"l", "l", "g", "g", "g"}))  /* "l" level, "g" gold */           \
  X(std::vector<int>, worldsOrder, (std::vector<int>{2, 1, 5, 4, 3}))  /* world per index */  \
  X(int, InterAdDelay, 60)                  /* s between interstitials */                     \
  X(int, hintRemintTime, 25)                /* s before the hint reminder */                  \
  X(int, gotoWorldButton, 1)                /* 1 = on; read through GotoWorldButton() */      \
  X(int, unableBlockColorOn, 1)             /* 1 = on; read through UnableBlockColorOn() */   \
  X(int, nextWorldPopup, 1)                 /* 1 = on; read through NextWorldPopup() */       \
  X(std::string, remoteLeveltext, Config::BuiltInLevelText())  /* the catalogue's text */     \
  X(int, worldOrderIndex, 0)                /* current world order index */                   \
  X(Config::WorldNames, world_scenes, Config::DefaultWorldScenes())  /* per world ID */       \
  X(Config::WorldNames, world_subtitles, Config::DefaultWorldSubtitles())  /* logo subtitle */

class Config {
 public:
  Config() = delete;

  using WorldNames = std::map<int, std::string>;  // a name per world ID

#define TRAILMAZE_CONFIG_DECLARE(type, name, value) static type name;
  TRAILMAZE_CONFIG_FIELDS(TRAILMAZE_CONFIG_DECLARE)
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
  // active values (RemoteConfig::DefaultInstance()), then mirrors the unlock lists into the
  // saved state. Numbers are read with "." as the decimal separator whatever the machine's
  // locale; lists are "/"-separated. A value that cannot be used (no number, not finite, a
  // drag divisor of 0 or below, a world order that is not 1 to 5 each once, a list piece that
  // is no number) keeps the field as it was, with one log line; a key with no value keeps it
  // silently. The unlock copies are written from the lists in force either way.
  static void SetRemoteConfigValues();
  static void SetRemoteConfigValues(const RemoteValueSource& value);

 private:
  // The world ID at an order index, or the first world when the order has no such entry.
  static int WorldAt(int orderIndex);
};
