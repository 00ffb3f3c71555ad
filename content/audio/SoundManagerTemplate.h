// The kept sound manager object: its three sources and the synthesized music and effects.
#pragma once

#include "engine/core/Engine.h"

namespace content {

// Makes the sound manager's object (kept across scene loads) with its sources and clips. A
// second call makes a duplicate that destroys itself, so calling it per scene is safe.
engine::GameObject& CreateSoundManager(engine::Engine& e);

}  // namespace content
