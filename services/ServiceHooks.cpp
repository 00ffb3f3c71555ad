// The services the game already calls, kept silent until their clients are built.
#include "engine/core/Singleton.h"
#include "services/AdSystem.h"
#include "services/Api.h"
#include "services/NimbrelManager.h"

engine::Ref<NimbrelManager> NimbrelManager::instance;
engine::Ref<Api> Api::instance;
engine::Ref<AdSystem> AdSystem::instance;

void NimbrelManager::Awake() { engine::ClaimInstance(instance, this); }
void NimbrelManager::SendEvent(const std::string&) {}
void NimbrelManager::sendAnalyticsEvent(const std::string&, const std::string&, int) {}

void Api::Awake() { engine::ClaimInstance(instance, this); }
void Api::sendDeviceID() {}
void Api::sendLevelSecond(int, int) {}
void Api::sendLevelDiffuculty(int, int) {}
void Api::sendHintUsed(int) {}

void AdSystem::Awake() { engine::ClaimInstance(instance, this); }
void AdSystem::showInterstitial(std::function<void()> callback) {
  if (callback) callback();
}
void AdSystem::ShowRewardedVideo(std::function<void()>, std::function<void()> close) {
  if (close) close();
}
void AdSystem::startBanner() {}
void AdSystem::hideBanner() {}
