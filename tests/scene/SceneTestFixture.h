// The scene tests' fixture: the shared game test start (built-in configuration, a memory
// store, no manager left over, silent audio, an engine of the case's own).
#pragma once

#include "game/GameTestFixture.h"

namespace scenetest {

using SceneTest = GameTest;

}  // namespace scenetest
