// Rating the popup's level: sent once per level, then on as with Next.
#include "ui/RateLevelPanel.h"

#include "engine/core/Log.h"
#include "levels/LevelManager.h"
#include "services/Api.h"
#include "ui/levelPopup.h"

void RateLevelPanel::RateLevel(int rate) {
  if (!levelPopup::instance || !LevelManager::instance) {
    engine::Log::Warning("RateLevelPanel: no level popup or level manager to rate for");
    return;
  }
  // The popup is away or has moved on (by Next or a rating): a late press rates nothing.
  if (!levelPopup::instance->isOpen() || levelPopup::instance->nextTaken()) return;
  const int remoteID =
      LevelManager::instance->getRemoteIDFromLevelIndex(levelPopup::instance->levelID);
  if (remoteID == sendedLevelID) return;
  if (Api::instance) Api::instance->sendLevelDiffuculty(remoteID, rate);
  levelPopup::instance->NextButton();
  sendedLevelID = remoteID;
}
