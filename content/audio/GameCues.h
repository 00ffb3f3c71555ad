// The game's effect cues and the running loop, synthesized once per process and shared, and
// the further cues of UI taps, refused drops, flights home, the glow wave, the stair, popups,
// unlocks, purchases and rewards.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "scene/SoundManager.h"

namespace content {

struct GameCueClips {
  std::shared_ptr<engine::AudioClip> levelStart, blockDrag, blockDrop, neccessaryGet, run;
};

// Built on the first call; later calls hand out the same clips.
const GameCueClips& GameCues();

// A further cue for a world (its key: Water C, Forest G, Lava D, Underworld A, Swamp E; other
// IDs C) and a count: the glow wave's cells and the stair's steps, at the game's glow and walk
// timings (capped at 48), 0 for the others. Made on first use, then handed out again.
std::shared_ptr<engine::AudioClip> GameCue(SoundManager::Cue cue, int worldID, int count);

}  // namespace content
