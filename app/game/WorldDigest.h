// A short fingerprint of the world, printed at the end of a headless run so that two runs
// with the same seed can be compared line for line.
#pragma once

#include <string>

namespace engine {
class Engine;
}

// "digest frames=600 objects=12 random=1a2b3c4d hash=0123456789abcdef": the hash covers every
// object's name, active flag and world pose, in hierarchy order, the clock and the random state.
std::string WorldDigest(engine::Engine& engine);
