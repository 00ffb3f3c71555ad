// The game's one record of tunable values and world tables: static fields with built-in values,
// overwritten from remote configuration before the first world scene opens.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

class Config {
 public:
  Config() = delete;

  static bool isTest;                          // in-game speed-up and test buttons; true
  static float playerMovementSpeed;            // s per cell of the walk; 0.3
  static float playerRotateSpeed;              // s per turn; 0.15
  static bool isMoveableOnboard;               // a dropped piece can be picked up again; true
  static glm::vec3 blockColliderOnAirSize;     // block collider off the board; (0.3, 0.5, 0.3)
  static glm::vec3 blockColliderOnboardSize;   // block collider on the board; (1, 0.2, 1)
  static bool isGameBusy;                      // input locked while a solved level completes
  static float handleDistance;                 // px lift of a dragged piece; screen height / 12
  static float environmentRate;                // scenery chance per free ground cell; 0.1
  static float homeSceneEnvironmentRate;       // the same while the start scene is built; 0
  static float version;                        // reported to the backend; 1
  static int log_output;                       // 1 uploads log lines; 1
  static float minCameraSize;                  // lower bound of the camera framing size; 6
  static float glowAllDelay;                   // s per step of the route glow; 0.07
  static float glowAllDuration;                // s one cell glows up; 0.3
  static float endStepMoveUpDuration;          // s of the end step animation; 0.5
  static int maxTutorialLevelID;               // last level that replays the drag tutorial; 2
  static std::string hintButtonPosition;       // "l" keeps the layout, "r" swaps sides; "l"
  static std::vector<int> unlockWorldValues;   // unlock threshold per order index
  static std::vector<std::string> unlockWorldType;  // "l" level, "g" gold, per order index
  static std::vector<int> worldsOrder;         // world ID at each order index
  static int InterAdDelay;                     // s between interstitials; 60
  static int hintRemintTime;                   // s before the hint reminder; 25
  static int gotoWorldButton;                  // 1 = on; read through GotoWorldButton()
  static int unableBlockColorOn;               // 1 = on; read through UnableBlockColorOn()
  static int nextWorldPopup;                   // 1 = on; read through NextWorldPopup()
  static std::string remoteLeveltext;          // level text the catalogue is built from
  static int worldOrderIndex;                  // current world order index; 0
  static std::map<int, std::string> world_scenes;     // scene name per world ID
  static std::map<int, std::string> world_subtitles;  // logo subtitle per world ID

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
  // The values that follow the screen (the drag lift is a twelfth of its height); the app
  // calls it once the platform knows the screen, before the first scene.
  static void SetScreenHeight(int pixels);

  // Reading remote values comes with remote configuration; until then the built-in values hold.
  static void SetRemoteConfigValues() {}

 private:
  // The world ID at an order index, or the first world when the order has no such entry.
  static int WorldAt(int orderIndex);
};
