// The clean start of a game test: built-in configuration, an empty saved state, no manager left
// over from an earlier case, and a fresh engine of the test's own.
//
//   #include "game/GameTestFixture.h"
//   TEST_F(GameTest, ...) { engineInstance->CreateGameObject(...); Frames(10); ... }
//
// What it puts in order, before the case and again after it:
//   - Config: every field back to its built-in value (Config::ResetToDefaults);
//   - engine::PlayerPrefs: a MemoryStore for the case, the previous store put back afterwards
//     (`store()` is the case's store; a case may read or seed it);
//   - the managers' static `instance` handles: emptied (engine::InstanceRegistry::ResetAll,
//     which knows every handle that engine::ClaimInstance ever claimed);
//   - audio: silent, so a case needs no sound device.
// The engine is made after all of that and goes before the store is put back, so OnDestroy
// calls still write into the case's store.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/LogCapture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/InstanceRegistry.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/Config.h"

class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    Config::ResetToDefaults();
    engine::InstanceRegistry::ResetAll();
    engine::AudioSystem::SetForceSilent(true);
    previousStore_ = engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryStore>());
    engineInstance = std::make_unique<engine::Engine>();
  }
  ~GameTest() override {
    engineInstance.reset();
    engine::PlayerPrefs::SetStore(std::move(previousStore_));
    engine::AudioSystem::SetForceSilent(false);
    engine::InstanceRegistry::ResetAll();
    Config::ResetToDefaults();
  }

  // Frames of 1/60 s on the case's engine.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engineInstance->Frame(1.0f / 60.0f);
  }
  engine::KeyValueStore& store() { return engine::PlayerPrefs::Store(); }

  engine::LogCapture log;  // the case's log lines; standard error stays quiet
  std::unique_ptr<engine::Engine> engineInstance;

 private:
  std::unique_ptr<engine::KeyValueStore> previousStore_;
};
