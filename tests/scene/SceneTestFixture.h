// Shared set-up of the scene tests: an engine of their own, silent audio, a memory store in
// place of the saved file, caught log lines, and the world settings put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/Config.h"

namespace scenetest {

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    engine::AudioSystem::SetForceSilent(true);
    previousStore_ = engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryStore>());
    engineInstance = std::make_unique<engine::Engine>();
  }
  ~SceneTest() override {
    engineInstance.reset();
    engine::PlayerPrefs::SetStore(std::move(previousStore_));
    engine::AudioSystem::SetForceSilent(false);
    Config::worldsOrder = savedOrder_;
    Config::WorldOrderIndex(savedOrderIndex_);
  }

  // Frames of 1/60 s.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engineInstance->Frame(1.0f / 60.0f);
  }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engineInstance;

 private:
  std::unique_ptr<engine::KeyValueStore> previousStore_;
  std::vector<int> savedOrder_ = Config::worldsOrder;
  int savedOrderIndex_ = Config::WorldOrderIndex();
};

}  // namespace scenetest
