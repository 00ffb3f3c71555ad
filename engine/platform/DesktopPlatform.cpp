// Desktop backend on SDL2. Implements: a resizable window (portrait 540 x 960 by default; a
// window wider than the configured widest aspect shows the game in a column in its middle) with
// an OpenGL ES 3.0 context, vertical sync, the mouse and the first real touch as finger 0
// (further touches 1 and up), the game's keys and typed text, quitting, links in the system browser, network
// reachability, language and model. Does not implement: several windows, gamepads.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/internal/SdlEventTranslator.h"
#include "engine/platform/internal/SdlSupport.h"

namespace engine {
namespace {

class DesktopPlatform final : public Platform {
 public:
  explicit DesktopPlatform(const PlatformConfig& c) : config_(c) {
    if (config_.width <= 0) config_.width = 540;
    if (config_.height <= 0) config_.height = 960;
  }
  ~DesktopPlatform() override {
    internal::DestroyGlWindow(window_);
    if (started_) internal::StopSdlVideo();
  }

  bool Init() override {
    started_ = internal::StartSdlVideo(nullptr);
    if (!started_) return false;
    // With no display SDL falls back to drivers that show nothing; a window nobody can see or
    // close is no desktop game. Asking for one by SDL_VIDEODRIVER is still allowed (tests).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
      Log::Warning("desktop: no display to open a window on (SDL found only its " + driver +
                   " driver)");
      return false;
    }
    window_ = internal::CreateGlWindow(config_.title, config_.width, config_.height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return false;
    SetVSyncCount(config_.vSyncCount);
    SDL_StartTextInput();
    Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    UpdateSize();
    return true;
  }
  const char* name() const override { return "desktop"; }

  bool hasGraphics() const override { return static_cast<bool>(window_); }
  unsigned framebuffer() const override { return 0; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  void Swap() override {
    if (window_) SDL_GL_SwapWindow(window_.window);
  }
  void SetVSyncCount(int count) override {
    // Adaptive sync first where the driver has it, so a late frame tears instead of halving.
    if (count > 0 && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(count > 0 ? 1 : 0);
  }

  void PollEvents() override {
    events_.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReportFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ReportFocus(true);
      }
      const std::size_t first = events_.size();
      translator_.Translate(e, events_);
      for (std::size_t i = first; i < events_.size(); ++i) {
        if (events_[i].kind == internal::InputEvent::Kind::Quit) quit_ = true;
        // A resize changes the surface before the pointer events after it are placed, so it
        // is taken as it comes, not once the whole poll is translated.
        if (events_[i].kind == internal::InputEvent::Kind::Resized) UpdateSize();
      }
    }
    internal::SdlEventTranslator::Deliver(events_);
  }
  double Now() const override { return internal::MonotonicSeconds(); }
  void WaitUntil(double time) override {
    const double wait = time - Now();
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
  bool quitRequested() const override { return quit_; }
  void RequestQuit() override { quit_ = true; }

  bool OpenURL(const std::string& url) override {
    if (SDL_OpenURL(url.c_str()) != 0) {
      Log::Warning("platform: could not open " + url + ": " + SDL_GetError());
      return false;
    }
    return true;
  }
  bool InternetReachable() const override { return internal::AnyNetworkInterfaceUp(); }
  std::string DeviceLanguage() const override { return internal::PreferredLanguage(); }
  std::string DeviceModel() const override { return internal::MachineModel(); }

 private:
  void UpdateSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_.window, &w, &h);
    SDL_GetWindowSize(window_.window, &ww, &wh);
    const int drawable = std::max(1, w);
    height_ = std::max(1, h);
    // Wider than the game's widest layout: a column in the middle, the sides dark.
    width_ = drawable;
    if (config_.widestAspect > 0.0f &&
        static_cast<float>(drawable) > config_.widestAspect * static_cast<float>(height_)) {
      width_ = std::max(1, static_cast<int>(config_.widestAspect * static_cast<float>(height_)));
    }
    const int left = (drawable - width_) / 2;
    // Events arrive in window points; the game works in drawable pixels (they differ on HiDPI).
    translator_.SetSurface(drawable, height_,
                           ww > 0 ? static_cast<float>(drawable) / static_cast<float>(ww) : 1.0f,
                           left, width_);
    Screen::Set(width_, height_);
    Screen::SetOrigin(left, 0);
  }
  PlatformConfig config_;
  internal::GlWindow window_;
  bool started_ = false;
  bool quit_ = false;
  int width_ = 1;
  int height_ = 1;
  internal::SdlEventTranslator translator_;
  std::vector<internal::InputEvent> events_;  // this poll's, reused
};

}  // namespace

std::unique_ptr<Platform> CreateDesktopPlatform(const PlatformConfig& config) {
  return std::make_unique<DesktopPlatform>(config);
}

}  // namespace engine
