// The board's sounds through real drags: a drop where the piece cannot land plays the refused
// cue and its flight home the whoosh, a good drop plays neither, and the sound switch silences
// them all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "content/audio/SoundManagerTemplate.h"
#include "engine/core/InstanceRegistry.h"
#include "engine/platform/EngineSystems.h"
#include "scene/SoundManager.h"
#include "services/SaveKeys.h"

namespace {

class BoardSound : public boardtest::BoardScene {
 protected:
  // A new run on the same saved state.
  void NewRun() {
    engineInstance.reset();
    engine::InstanceRegistry::ResetAll();
    engineInstance = std::make_unique<engine::Engine>();
    engine::AddEngineSystems(world(), nullptr);
  }
};

// Level 1: 4 x 3, start 0x0, end 3x2, obstacle 1x1. Piece 0 is a single block.
TEST_F(BoardSound, ARefusedDropSoundsRefusedAndFliesHomeWithAWhooshAndSoundOffSilencesIt) {
  struct Case {
    const char* what;
    bool soundOn;
    Cell over;      // where the piece is let go
    bool refused;   // it cannot land there
  };
  const Case cases[] = {{"on the obstacle", true, {1, 1}, true},
                        {"on a free cell", true, {2, 0}, false},
                        {"on the obstacle with sound off", false, {1, 1}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().SetInt(std::string(SaveKeys::soundStatus), c.soundOn ? 1 : 0);
    Build();
    content::CreateSoundManager(world());
    SoundManager& sound = *SoundManager::instance;
    // The cues asked for, in order (the sound switch is looked at before a cue is made).
    std::vector<SoundManager::Cue> asked;
    const auto made = sound.cueClip;
    sound.cueClip = [&asked, made](SoundManager::Cue cue, int worldID, int count) {
      asked.push_back(cue);
      return made(cue, worldID, count);
    };
    Play(1);
    asked.clear();
    BlockGroup& piece = Piece(0);
    Drag(piece, {c.over});
    Frames(2);
    EXPECT_EQ(piece.onBoard, !c.refused);
    using Cue = SoundManager::Cue;
    const std::vector<Cue> expected =
        c.refused && c.soundOn ? std::vector<Cue>{Cue::DropRefused, Cue::FlyHome}
                               : std::vector<Cue>{};
    EXPECT_EQ(asked, expected);
    Seconds(1.0f);
    EXPECT_EQ(asked, expected) << "the flight home sounds once";
    if (!c.soundOn) {
      EXPECT_FALSE(sound.gameMusic->isPlaying()) << "nothing sounds";
    }
    NewRun();
  }
}

}  // namespace
