// Hints are not built yet: the board's calls land here and change nothing.
#include "scene/HintManager.h"

#include "engine/core/Singleton.h"

engine::Ref<HintManager> HintManager::instance;

void HintManager::Awake() { engine::ClaimInstance(instance, this); }
void HintManager::ResetHints() {}
void HintManager::FadeOffFakeBlock(Cell) {}
void HintManager::FadeOnFakeBlock(Cell) {}
void HintManager::FadeOnHint(int) {}
