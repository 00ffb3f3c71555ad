// The drag tutorial's hooks: the manager registers itself, and the calls keep their places.
#include "ui/TutorialManager.h"

#include "engine/core/Singleton.h"

engine::Ref<TutorialManager> TutorialManager::instance;

void TutorialManager::Awake() { engine::ClaimInstance(instance, this); }
void TutorialManager::ShowTutorial(float) {}
void TutorialManager::StopTutorial() {}
