// SDL and GL pieces that both SDL backends share: video start-up, a GL ES 3.0 window, device facts.
// Internal: only engine/platform/*.cpp include it, so no public header shows an SDL type.
#pragma once

#include <string>

#include <SDL2/SDL.h>

namespace engine::internal {

// Starts SDL's video with the given driver ("offscreen") or the system's default (null).
bool StartSdlVideo(const char* driver);
void StopSdlVideo();

struct GlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  explicit operator bool() const { return window && context; }
};
// A window with a current OpenGL ES 3.0 context; empty (and SDL's reason logged) on failure.
GlWindow CreateGlWindow(const std::string& title, int width, int height, Uint32 extraFlags);
void DestroyGlWindow(GlWindow& w);

std::string PreferredLanguage();  // "en" when the system does not say
std::string MachineModel();
bool AnyNetworkInterfaceUp();
double MonotonicSeconds();

}  // namespace engine::internal
