// Every key of the saved state, written once: the texts SaveManager builds its keys from, and
// the keys the board manager, backend client, consent screen and start-up scene read and write
// themselves.
#pragma once

#include <string>
#include <string_view>

struct SaveKeys {
  SaveKeys() = delete;

  // SaveManager's keys. A number is appended as plain decimal text ("CurrentLevel0").
  static constexpr std::string_view currentLevel = "CurrentLevel";           // + order index
  static constexpr std::string_view playerClothes = "PlayerClothes_CustomizerType_";  // + slot
  static constexpr std::string_view soundStatus = "soundStatus";
  static constexpr std::string_view goldCount = "GoldCount";
  static constexpr std::string_view unlockWorldValue = "UnlockWorldValue";   // + order index
  static constexpr std::string_view unlockWorldType = "UnlockWorldType";     // + order index
  static constexpr std::string_view lastWorldIndex = "LastWorldIndex";
  static constexpr std::string_view isShowTutorialUsed = "IsShowTutorialUsed";
  // 1 once the world's last level has been passed; + order index.
  static constexpr std::string_view worldCompleted = "WorldCompleted";
  // How many levels the world had when its last level was passed; + order index.
  static constexpr std::string_view worldCompletedLevels = "WorldCompletedLevels";

  // Keys used directly by other parts of the game (int 1/0 unless marked).
  static constexpr std::string_view deviceIDSended = "Game.deviceIDSended";  // id report sent
  static constexpr std::string_view deviceID = "Game.deviceID";    // text; generated device id
  static constexpr std::string_view userID = "Game.userID";        // text; from the backend
  static constexpr std::string_view hash = "Game.hash";            // text; from the backend
  static constexpr std::string_view resultGdpr = "result_gdpr";    // consent screen answered
  static constexpr std::string_view resultGdprSdk = "result_gdpr_sdk";  // 1 consent, 0 refused

  // "CurrentLevel3"
  static std::string CurrentLevel(int orderIndex);
  // "PlayerClothes_CustomizerType_3": the item worn in a clothes slot.
  static std::string PlayerClothes(int customizerType);
  // "PlayerClothes_CustomizerType_3_7": the price state of one item of a slot.
  static std::string CustomizerItemPrice(int customizerType, int itemID);
  static std::string UnlockWorldValue(int orderIndex);
  static std::string UnlockWorldType(int orderIndex);
  // "WorldCompleted3"
  static std::string WorldCompleted(int orderIndex);
  // "WorldCompletedLevels3"
  static std::string WorldCompletedLevels(int orderIndex);
};
