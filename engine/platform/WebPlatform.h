// The browser backend (engine/platform/WebPlatform.cpp, web build only): the page's canvas
// with a WebGL 2 context, its touches, mouse and keys, and the browser's facts.
#pragma once

#include <memory>

#include "engine/platform/Platform.h"

namespace engine {

// Draws into the page's <canvas id="canvas">. PlatformConfig's width and height are not used:
// the canvas takes the size the page lays it out at, times the device pixel ratio.
std::unique_ptr<Platform> CreateWebPlatform(const PlatformConfig& config = {});

}  // namespace engine
