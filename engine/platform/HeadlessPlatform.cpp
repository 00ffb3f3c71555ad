// Headless backend: the real game with no window, for tests, CI and screenshots. Implements: a
// GL ES 3.0 context from SDL's offscreen video driver (EGL, no display) drawing into an
// offscreen framebuffer of a chosen size (1080 x 1920 by default); without any GL context the
// game still runs, undrawn, after one log line. Does not implement: events (input comes from
// whoever drives the run, such as tests, through Input's queue), links (logged), vertical
// sync, waiting (it never sleeps).
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/platform/internal/SdlSupport.h"

namespace engine {
namespace {

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(const PlatformConfig& c) : config_(c) {
    if (config_.width <= 0) config_.width = 1080;
    if (config_.height <= 0) config_.height = 1920;
  }
  ~HeadlessPlatform() override {
    if (window_) {
      SDL_GL_MakeCurrent(window_.window, window_.context);
      if (color_) glDeleteRenderbuffers(1, &color_);
      if (depth_) glDeleteRenderbuffers(1, &depth_);
      if (fbo_) glDeleteFramebuffers(1, &fbo_);
    }
    internal::DestroyGlWindow(window_);
    if (started_) internal::StopSdlVideo();
  }

  bool Init() override {
    Screen::Set(config_.width, config_.height);
    if (config_.graphics) OpenGraphics();
    if (!hasGraphics()) {
      Log::Info("headless: no OpenGL ES context could be made; running without drawing");
    }
    return true;
  }
  const char* name() const override { return "headless"; }

  bool hasGraphics() const override { return fbo_ != 0; }
  unsigned framebuffer() const override { return fbo_; }
  int width() const override { return config_.width; }
  int height() const override { return config_.height; }
  void Swap() override {}  // nothing is shown; the frame stays in the framebuffer for reading
  void SetVSyncCount(int) override {}

  void PollEvents() override {
    if (!started_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) quit_ = true;
    }
  }
  double Now() const override { return internal::MonotonicSeconds(); }
  void WaitUntil(double) override {}
  bool quitRequested() const override { return quit_; }
  void RequestQuit() override { quit_ = true; }

  bool OpenURL(const std::string& url) override {
    Log::Info("headless: would open " + url);
    return true;
  }
  bool InternetReachable() const override { return config_.internetReachable; }
  std::string DeviceLanguage() const override { return "en"; }
  std::string DeviceModel() const override { return "Headless"; }

 private:
  void OpenGraphics() {
    started_ = internal::StartSdlVideo("offscreen");
    if (!started_) return;
    // The window only carries the context; frames go to our own framebuffer of any size.
    window_ = internal::CreateGlWindow(config_.title, 16, 16, SDL_WINDOW_HIDDEN);
    if (!window_) return;
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, config_.width, config_.height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, config_.width, config_.height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warning("headless: the offscreen framebuffer is incomplete");
      glDeleteFramebuffers(1, &fbo_);
      fbo_ = 0;
    }
  }

  PlatformConfig config_;
  internal::GlWindow window_;
  bool started_ = false;
  bool quit_ = false;
  GLuint fbo_ = 0;    // the frame; 0 without graphics
  GLuint color_ = 0;  // RGBA8 renderbuffer of fbo_
  GLuint depth_ = 0;  // depth and stencil of fbo_
};

}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform(const PlatformConfig& config) {
  return std::make_unique<HeadlessPlatform>(config);
}

}  // namespace engine
