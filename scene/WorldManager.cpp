// The world manager's place in the scene. The ground and scenery come later; until then the
// board's calls do nothing.
#include "scene/WorldManager.h"

#include "engine/core/Singleton.h"

engine::Ref<WorldManager> WorldManager::instance;

void WorldManager::Awake() { engine::ClaimInstance(instance, this); }

void WorldManager::CreateGround(glm::vec3 /*position*/, bool /*isNewLevel*/) {}

void WorldManager::DestroyPreviousEnvironment() {}
