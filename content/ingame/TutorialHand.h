// The drag tutorial's 3D hand, from primitives: a pointing finger, the palm with the curled
// fingers and thumb, and a cuff, leaning towards the game's camera.
#pragma once

#include "engine/core/Engine.h"

namespace content {

// "TutorialHand": its origin is the fingertip, the hand rising above it; one shared material
// that the tutorial colours.
engine::Template TutorialHandTemplate();

}  // namespace content
