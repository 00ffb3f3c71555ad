// The five worlds' music loops, synthesized once per process and shared.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace content {

struct WorldMusicClips {
  std::shared_ptr<engine::AudioClip> water, forest, lava, underworld, swamp;
};

// Built on the first call; later calls hand out the same clips.
const WorldMusicClips& WorldMusic();

}  // namespace content
