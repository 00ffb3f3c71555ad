// The burst of gold sparks a collectible gives when it is taken.
#pragma once

#include "engine/core/Engine.h"

namespace content {

// "SparkBurst": about 25 gold sparks and a soft glint, flying up and out from the object's
// origin (put it where the gem floats); the object destroys itself once they have faded.
engine::Template SparkBurst();

}  // namespace content
