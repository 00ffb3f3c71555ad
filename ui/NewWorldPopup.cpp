// The new-world message and its two answers.
#include "ui/NewWorldPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "levels/Join.h"
#include "levels/LevelManager.h"
#include "scene/SoundManager.h"
#include "services/Config.h"
#include "services/NimbrelManager.h"
#include "services/SaveManager.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/SceneChanger.h"
#include "ui/levelPopup.h"

// Offers the move to a newly opened world and carries out the answer. Open wires both answers into
// a message popup, which closes itself before running either; accepting leads to
// GoToUnlockedWorld, which saves progress, switches the world and loads its scene.
bool NewWorldPopup::Open(int passedLevel, int nextOrderIndex) {
  MessagePopup* popup = PopupManager::instance ? PopupManager::instance->CreateMessagePopup()
                                               : nullptr;
  if (!popup) return false;
  popup->SetMessageText("Congratulations!\nUNLOCKED NEW WORLD");
  popup->SetOKButtonText("GO TO WORLD");
  popup->SetNOButtonText("CONTINUE");
  popup->SetOKCallback(
      [passedLevel, nextOrderIndex] { GoToUnlockedWorld(passedLevel, nextOrderIndex); });
  // The popup's cross runs this answer too. Nothing is saved here.
  popup->SetNOCallback([passedLevel] {
    if (levelPopup::instance) levelPopup::instance->OpenPopup(passedLevel, 0.0f);
  });
  popup->Show(SoundManager::Cue::WorldUnlocked);
  return true;
}

void NewWorldPopup::GoToUnlockedWorld(int passedLevel, int nextOrderIndex) {
  const int orderIndex = Config::WorldOrderIndex();
  // Levels count from 0: of 10 levels, passing 8 saves 9, while passing 9, the last, saves
  // nothing.
  if (LevelManager::instance && passedLevel + 1 < LevelManager::instance->LevelCount(orderIndex)) {
    SaveManager::SetLevel(orderIndex, passedLevel + 1);
  }
  if (NimbrelManager::instance) NimbrelManager::instance->SendEvent("worldChanged");
  // Comes after the save, which needs the old world's index, and before the load, which asks
  // Config for the world to open.
  Config::WorldOrderIndex(nextOrderIndex);
  if (SceneChanger::instance) {
    SceneChanger::instance->LoadScene(Config::WorldID());
    return;
  }
  if (!engine::Engine::HasCurrent()) return;
  if (!engine::Engine::Current().LoadScene(Config::WorldID())) {
    engine::Log::Error(Join("No scene for world ", Config::WorldID()));
  }
}
