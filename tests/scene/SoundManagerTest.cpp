// The sound manager: music by scene name, effects by name and layered, the running loop, the
// sound-off status, and one manager kept across scene loads.
#include <gtest/gtest.h>

#include <string>

#include "content/audio/SoundManagerTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/GameTestFixture.h"
#include "scene/SoundManager.h"
#include "services/SaveManager.h"

namespace {

class SoundManagerTest : public GameTest {
 protected:
  SoundManagerTest() {
    int index = 1;
    for (const char* name : {"WaterScene", "ForestScene", "LavaScene", "UnderworldScene",
                             "SwampScene", "TestScene", "LoadingScene"}) {
      engineInstance->RegisterScene(index++, name, [] {});
    }
  }
  // A manager with its world clips, which come the frame after it is made.
  SoundManager& Manager() {
    if (!SoundManager::instance) {
      content::CreateSoundManager(*engineInstance);
      Frames(1);
    }
    return *SoundManager::instance;
  }
  void Load(const std::string& scene) {
    ASSERT_TRUE(engineInstance->LoadScene(scene));
    Frames(1);
  }
  int SoundManagerObjects() const {
    int count = 0;
    for (engine::GameObject* root : engineInstance->roots()) {
      if (root->GetComponent<SoundManager>() && !root->isMarkedForDestroy()) ++count;
    }
    return count;
  }
};

TEST_F(SoundManagerTest, OneManagerIsKeptAcrossScenesAndStartsTheMusicWhenFirstEnabled) {
  Load("LoadingScene");
  engine::GameObject& first = content::CreateSoundManager(*engineInstance);
  SoundManager& manager = *SoundManager::instance;
  // The world clips are made the frame after the manager, and the music asked for meanwhile
  // starts as they come.
  EXPECT_FALSE(manager.backgroundMusic->isPlaying());
  EXPECT_EQ(manager.waterBackground, nullptr);
  Frames(1);
  ASSERT_NE(manager.waterBackground, nullptr);
  EXPECT_EQ(manager.backgroundMusic->clip, manager.waterBackground);
  EXPECT_TRUE(manager.backgroundMusic->isPlaying()) << "music starts with the manager's clips";
  EXPECT_EQ(manager.playerRunMusic->clip, manager.run);
  EXPECT_TRUE(manager.playerRunMusic->loop);
  EXPECT_TRUE(manager.backgroundMusic->loop);

  // A second template (a scene that brings its own) destroys itself and hands back the first.
  EXPECT_EQ(&content::CreateSoundManager(*engineInstance), &first);
  Load("LavaScene");
  EXPECT_EQ(SoundManager::instance.get(), &manager);
  EXPECT_EQ(SoundManagerObjects(), 1);
  EXPECT_TRUE(manager.backgroundMusic->isPlaying()) << "the loaded scene does not stop it";
}

TEST_F(SoundManagerTest, TheSceneNameChoosesTheMusicAndOtherScenesKeepTheClipBefore) {
  SoundManager& manager = Manager();
  struct Case {
    const char* scene;
    // A pointer to member names the field without needing a manager yet; the clip is read later as
    // manager.*c.clip.
    std::shared_ptr<engine::AudioClip> SoundManager::*clip;
  };
  // The order of the rows matters. TestScene expects the lava clip only because Lava comes just
  // before it, and LoadingScene expects the swamp clip for the same reason.
  const Case cases[] = {
      {"WaterScene", &SoundManager::waterBackground},
      {"UnderworldScene", &SoundManager::underworldBackground},
      {"LavaScene", &SoundManager::lavaBackground},
      {"TestScene", &SoundManager::lavaBackground},  // no music of its own: Lava plays on
      {"SwampScene", &SoundManager::swampBackground},
      {"LoadingScene", &SoundManager::swampBackground},
      {"ForestScene", &SoundManager::forestBackground},
  };
  for (const Case& c : cases) {
    Load(c.scene);
    // Stopping first means the isPlaying check below proves a new start, not music still running
    // from the row before.
    manager.StopBackgroundMusic();
    manager.PlayBackgroundMusic();
    // Without this check a clip that was never set would pass, since two null pointers compare
    // equal.
    ASSERT_TRUE(manager.*c.clip != nullptr) << c.scene;
    EXPECT_EQ(manager.backgroundMusic->clip, manager.*c.clip) << c.scene;
    EXPECT_TRUE(manager.backgroundMusic->isPlaying()) << c.scene;
  }
}

TEST_F(SoundManagerTest, MusicFadesInOverASecondWhateverTheTimeSpeed) {
  SoundManager& manager = Manager();
  Load("WaterScene");
  engine::Time::SetTimeScale(10.0f);  // the test speed-up must not rush the fade
  manager.PlayBackgroundMusic();
  EXPECT_EQ(manager.backgroundMusic->volume, 0.0f);
  // Being about halfway after 30 frames puts the whole fade near 60, so the 70 frames run in total
  // reach full volume. A fade on the scaled clock would finish in about 6 frames and break the
  // upper bound of 0.7.
  Frames(30);
  EXPECT_GT(manager.backgroundMusic->volume, 0.3f);
  EXPECT_LT(manager.backgroundMusic->volume, 0.7f);
  Frames(40);
  EXPECT_EQ(manager.backgroundMusic->volume, 1.0f);
}

TEST_F(SoundManagerTest, MusicStoppedBeforeItsClipsCameDoesNotStartWhenTheyCome) {
  Load("WaterScene");
  content::CreateSoundManager(*engineInstance);
  SoundManager& manager = *SoundManager::instance;
  manager.StopBackgroundMusic();
  Frames(2);
  ASSERT_NE(manager.waterBackground, nullptr);
  EXPECT_FALSE(manager.backgroundMusic->isPlaying());
  manager.PlayBackgroundMusic();
  EXPECT_TRUE(manager.backgroundMusic->isPlaying());
}

TEST_F(SoundManagerTest, WithSoundOffNothingStartsButStopsStillStop) {
  Load("WaterScene");
  SoundManager& manager = Manager();
  // One call for each source, so a single run of this shows whether music, effects and steps may
  // all start.
  const auto start = [&] {
    manager.PlayBackgroundMusic();
    manager.PlaySingle(manager.blockDrop);
    manager.PlaySoundRun(true);
  };
  // The order is music, effects, run loop; comparing all three at once also catches one source
  // starting or stopping alone.
  const auto sounding = [&] {
    return std::vector<bool>{manager.backgroundMusic->isPlaying(), manager.gameMusic->isPlaying(),
                             manager.playerRunMusic->isPlaying()};
  };
  const std::vector<bool> all = {true, true, true};
  const std::vector<bool> none = {false, false, false};

  start();
  EXPECT_EQ(sounding(), all) << "sound on";

  // Switched off while playing: the stops still work, whatever the status.
  SaveManager::SetSoundStatus(false);
  manager.StopBackgroundMusic();
  manager.StopSound();
  manager.PlaySoundRun(false);  // a running character stopping is heard as silence too
  EXPECT_EQ(sounding(), none);

  // Everything is silent at this point, so any source found playing must have been started by
  // these calls. The effect is asked for both by clip and by name.
  start();
  manager.PlaySound("levelStart");
  EXPECT_EQ(sounding(), none) << "sound off";

  SaveManager::SetSoundStatus(true);
  start();
  EXPECT_EQ(sounding(), all) << "sound on again";
}

TEST_F(SoundManagerTest, ASecondEffectLayersOverTheFirstInsteadOfCuttingItOff) {
  SoundManager& manager = Manager();
  engine::AudioSource& effects = *manager.gameMusic;
  manager.PlaySound("neccessaryGet");
  // A few frames move the play position off zero; at zero a restarted clip would look the same as
  // one left alone.
  Frames(3);
  const float into = effects.time();
  ASSERT_GT(into, 0.0f);
  manager.PlaySound("blockDrag");
  EXPECT_EQ(effects.clip, manager.neccessaryGet) << "the chime goes on";
  // No frame runs between the two readings, so a position that differs could only come from the
  // second effect disturbing the first.
  EXPECT_FLOAT_EQ(effects.time(), into) << "and is not restarted";

  // Once everything has sounded out, the next effect becomes the source's clip again.
  Frames(120);
  // If the chime were still sounding, the next effect would be layered over it and the clip check
  // below would fail for the wrong reason.
  ASSERT_FALSE(effects.isPlaying());
  manager.PlaySound("blockDrop");
  EXPECT_EQ(effects.clip, manager.blockDrop);
  EXPECT_TRUE(effects.isPlaying());
}

TEST_F(SoundManagerTest, EffectsAreFoundByTheirFieldsNamesAndOtherNamesAreRefused) {
  SoundManager& manager = Manager();
  struct Case {
    const char* name;
    std::shared_ptr<engine::AudioClip> SoundManager::*clip;
  };
  for (const Case& c : {Case{"levelStart", &SoundManager::levelStart},
                        Case{"blockDrag", &SoundManager::blockDrag},
                        Case{"blockDrop", &SoundManager::blockDrop},
                        Case{"neccessaryGet", &SoundManager::neccessaryGet}}) {
    // The source has to be silent before each name: over a playing effect the new one is layered
    // and the source keeps its old clip.
    manager.StopSound();
    manager.PlaySound(c.name);
    EXPECT_EQ(manager.gameMusic->clip, manager.*c.clip) << c.name;
    EXPECT_TRUE(manager.gameMusic->isPlaying()) << c.name;
  }
  // Matching is case-sensitive, and being a clip field is not enough: run and waterBackground
  // exist on the manager but are refused as effects.
  for (const char* name : {"BlockDrop", "run", "waterBackground", ""}) {
    manager.StopSound();
    // Clearing the log makes the count of one apply to this name alone and puts its warning at
    // index 0.
    log.lines.clear();
    manager.PlaySound(name);
    EXPECT_FALSE(manager.gameMusic->isPlaying()) << name;
    ASSERT_EQ(log.Texts(engine::LogType::Warning).size(), 1u) << name;
    EXPECT_NE(log.lines[0].text.find(std::string("\"") + name + "\""), std::string::npos);
  }
}

TEST_F(SoundManagerTest, TheRunLoopStartsOnceAndStopsWhenTheCharacterStops) {
  SoundManager& manager = Manager();
  engine::AudioSource& steps = *manager.playerRunMusic;
  manager.PlaySoundRun(true);
  Frames(10);
  const float into = steps.time();
  manager.PlaySoundRun(true);  // the run animation asks again every cycle
  EXPECT_FLOAT_EQ(steps.time(), into) << "not restarted";
  // With the 10 frames above this makes 130, about two seconds at 60 frames a second, which is
  // several passes of the loop.
  Frames(120);
  EXPECT_TRUE(steps.isPlaying()) << "loops past its 0.6 s";
  manager.PlaySoundRun(false);
  EXPECT_FALSE(steps.isPlaying());
}

}  // namespace
