// The game's effect cues and the running loop, synthesized once per process and shared.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace content {

struct GameCueClips {
  std::shared_ptr<engine::AudioClip> levelStart, blockDrag, blockDrop, neccessaryGet, run;
};

// Built on the first call; later calls hand out the same clips.
const GameCueClips& GameCues();

}  // namespace content
