// The ear of the scene (one on the main camera). Sounds are not placed in space, so the
// listener carries only the master volume.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Cloneable<AudioListener> {
 public:
  // Master volume 0..1 over every source of the current engine.
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace engine
