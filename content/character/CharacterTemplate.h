// The player's character: the walker, its animator, its body and what lets it take triggers.
#pragma once

#include "engine/core/Engine.h"

namespace content {

// The "Player" root (tag "Player"): PlayerManager with its animator and clothes holder wired,
// an Animator posing the child rig "Model", a trigger box around the body and a kinematic
// body (so the collectibles' triggers hear it), and the "Customizer" attachment points with
// the clothes model and its wardrobe.
engine::Template CharacterTemplate();

}  // namespace content
