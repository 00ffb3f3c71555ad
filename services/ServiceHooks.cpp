// The advertising layer the game already calls, kept silent until its client is built.
#include "engine/core/Singleton.h"
#include "services/AdSystem.h"

engine::Ref<AdSystem> AdSystem::instance;

void AdSystem::Awake() { engine::ClaimInstance(instance, this); }
void AdSystem::showInterstitial(std::function<void()> callback) {
  if (callback) callback();
}
void AdSystem::ShowRewardedVideo(std::function<void()>, std::function<void()> close) {
  if (close) close();
}
void AdSystem::startBanner() {}
void AdSystem::hideBanner() {}
