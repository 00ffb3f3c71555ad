// The game's state as one JSON line, for scripts, the autoplay and a QA person: the scene, the
// world and level, the busy flag, gold, the board's fill, the last route, the popups open and
// every saved key.
#pragma once

#include <string>

namespace engine {
class Engine;
}

std::string GameStateJson(engine::Engine& engine);
