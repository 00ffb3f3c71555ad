// The loading routine: remote values first, then the world scene, frame by frame.
#include "ui/LoadingBar.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "services/Config.h"
#include "services/NimbrelManager.h"
#include "services/SaveManager.h"

namespace {

// The fetched flag, read each frame. Without a manager (none was made, or it went) there is
// nothing to wait for and the values in force stand.
bool RemoteValuesReady() {
  return !NimbrelManager::instance || NimbrelManager::instance->isRemoteConfigFetched;
}

}  // namespace

void LoadingBar::Awake() {
  if (!loading_image) loading_image = gameObject().GetComponent<engine::Image>();
  if (loading_image) loading_image->SetFillAmount(0.0f);
}

void LoadingBar::Start() { StartCoroutine(LoadWorld()); }

engine::Routine LoadingBar::LoadWorld() {
  // No time-out of its own: the remote-configuration manager raises its flag in every outcome.
  co_await engine::WaitUntil(RemoteValuesReady);
  Config::SetRemoteConfigValues();
  SaveManager::CopyUnlockWorlds();
  applied_ = true;
  if (waitingMotion) waitingMotion->SetActive(false);
  // The world's scene replaces this one as the load ends, and the routine with it.
  operation_ = engine().LoadSceneAsync(Config::WorldID());
  while (!operation_->isDone) {
    if (loading_image) loading_image->SetFillAmount(operation_->progress);
    co_await engine::NextFrame();
  }
}
