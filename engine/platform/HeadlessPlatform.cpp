// Headless backend: the real game with no window, for tests, CI and screenshots. Implements: a
// GL ES 3.0 context from SDL's offscreen video driver (EGL, no display) drawing into an
// offscreen framebuffer of a chosen size (1080 x 1920 by default); without any GL context the
// game still runs, undrawn, after one log line. Does not implement: events (input comes from
// whoever drives the run, such as tests, through Input's queue), links (logged), vertical
// sync, waiting (it never sleeps).
//
// A window's swap holds the game back to what the GPU has drawn; an offscreen frame has no
// swap, so without a limit a threaded software rasteriser (llvmpipe) falls behind and queues
// frame after frame of binned work, each holding its memory. Swap therefore lets at most one
// frame be in flight: it waits for the frame before this one to be drawn, then fences this one.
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
      if (inFlight_) glDeleteSync(inFlight_);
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
  // Nothing is shown; the frame stays in the framebuffer for reading.
  void Swap() override {
    if (!hasGraphics()) return;
    if (inFlight_) {
      constexpr GLuint64 kSecond = 1000000000;  // ns; waited again while the frame is drawn
      GLenum waited = GL_TIMEOUT_EXPIRED;
      while (waited == GL_TIMEOUT_EXPIRED) {
        waited = glClientWaitSync(inFlight_, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
      }
      glDeleteSync(inFlight_);
    }
    inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
  }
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
  GLsync inFlight_ = nullptr;  // the last frame handed to the GPU, until it is drawn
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
