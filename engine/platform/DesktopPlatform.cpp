// Desktop backend on SDL2. Implements: a resizable window (portrait 540 x 960 by default) with
// an OpenGL ES 3.0 context, vertical sync, the mouse as finger 0 and real touches as fingers
// 1 and up, the game's keys and typed text, quitting, links in the system browser, network
// reachability, language and model. Does not implement: several windows, gamepads.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/internal/SdlSupport.h"

namespace engine {
namespace {

Key TranslateKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back button
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_F12: return Key::F12;
    default: return Key::Other;
  }
}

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
    window_ = internal::CreateGlWindow(config_.title, config_.width, config_.height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return false;
    SetVSyncCount(config_.vSyncCount);
    SDL_StartTextInput();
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
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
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
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    // Events arrive in window points; the game works in drawable pixels (they differ on HiDPI).
    pixelScale_ = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1.0f;
    Screen::Set(width_, height_);
  }
  // SDL's y grows downwards; the game's screen has its origin at the bottom-left.
  glm::vec2 FromWindow(int x, int y) const {
    return {static_cast<float>(x) * pixelScale_,
            static_cast<float>(height_) - static_cast<float>(y) * pixelScale_};
  }
  glm::vec2 FromTouch(float nx, float ny) const {
    return {nx * static_cast<float>(width_), (1.0f - ny) * static_cast<float>(height_)};
  }
  int FingerId(SDL_FingerID id, bool create) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int next = 1;  // 0 is the mouse
    for (;; ++next) {
      bool used = false;
      for (auto& [_, v] : fingers_) used = used || v == next;
      if (!used) break;
    }
    fingers_[id] = next;
    return next;
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          mouseDown_ = true;
          Input::QueuePointerDown(0, FromWindow(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
          Input::QueuePointerMove(0, FromWindow(e.motion.x, e.motion.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            mouseDown_) {
          mouseDown_ = false;
          Input::QueuePointerUp(0, FromWindow(e.button.x, e.button.y));
        }
        break;
      case SDL_FINGERDOWN:
        Input::QueuePointerDown(FingerId(e.tfinger.fingerId, true),
                                FromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (int id = FingerId(e.tfinger.fingerId, false); id > 0) {
          Input::QueuePointerMove(id, FromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_FINGERUP:
        if (int id = FingerId(e.tfinger.fingerId, false); id > 0) {
          Input::QueuePointerUp(id, FromTouch(e.tfinger.x, e.tfinger.y));
          fingers_.erase(e.tfinger.fingerId);
        }
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) Input::QueueKey(TranslateKey(e.key.keysym.sym), true);
        break;
      case SDL_KEYUP: Input::QueueKey(TranslateKey(e.key.keysym.sym), false); break;
      case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
      case SDL_APP_WILLENTERBACKGROUND:
        // A phone taking the game away mid-touch: every held finger is cancelled.
        for (auto& [_, id] : fingers_) Input::QueuePointerCancel(id);
        fingers_.clear();
        if (mouseDown_) Input::QueuePointerCancel(0);
        mouseDown_ = false;
        break;
      default: break;
    }
  }

  PlatformConfig config_;
  internal::GlWindow window_;
  bool started_ = false;
  bool quit_ = false;
  bool mouseDown_ = false;
  int width_ = 1;
  int height_ = 1;
  float pixelScale_ = 1.0f;
  std::unordered_map<SDL_FingerID, int> fingers_;  // SDL's finger ids to the game's small ones
};

}  // namespace

std::unique_ptr<Platform> CreateDesktopPlatform(const PlatformConfig& config) {
  return std::make_unique<DesktopPlatform>(config);
}

}  // namespace engine
