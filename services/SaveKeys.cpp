// Building the numbered saved-state keys.
#include "services/SaveKeys.h"

namespace {

// Builds saved-state keys by appending decimal numbers to the fixed prefixes, so a changed prefix
// or format would no longer find state already saved.
std::string Numbered(std::string_view prefix, int number) {
  return std::string(prefix) + std::to_string(number);
}

}  // namespace

std::string SaveKeys::CurrentLevel(int orderIndex) { return Numbered(currentLevel, orderIndex); }

std::string SaveKeys::PlayerClothes(int customizerType) {
  return Numbered(playerClothes, customizerType);
}

std::string SaveKeys::CustomizerItemPrice(int customizerType, int itemID) {
  // The "_" keeps the numbers apart: without it, slot 1 item 23 and slot 12 item 3 would both end
  // in "123".
  return Numbered(playerClothes, customizerType) + "_" + std::to_string(itemID);
}

std::string SaveKeys::UnlockWorldValue(int orderIndex) {
  return Numbered(unlockWorldValue, orderIndex);
}

std::string SaveKeys::UnlockWorldType(int orderIndex) {
  return Numbered(unlockWorldType, orderIndex);
}

std::string SaveKeys::WorldCompleted(int orderIndex) { return Numbered(worldCompleted, orderIndex); }
std::string SaveKeys::WorldCompletedLevels(int orderIndex) {
  return Numbered(worldCompletedLevels, orderIndex);
}
