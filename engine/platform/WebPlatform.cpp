// Browser backend on Emscripten's html5.h. Implements: the page's canvas (#canvas) with a
// WebGL 2 context (the renderer's GL ES 3.0 shaders as they are), its drawing size the laid-out
// CSS size times the device pixel ratio (at most 3), kept current on resizes and turns; touches
// and the mouse as fingers (WebPointers: finger 0 is the mouse or the first touch), the game's
// keys and typed characters; a clock that stands still while the page is hidden (and held
// touches are cancelled then); links in a new tab (http and https only); reachability from
// navigator.onLine; language and device from the browser. The page's animation frame drives
// the loop (app/web), so nothing here waits; the safe area's insets from the page's CSS
// (env(safe-area-inset-*)) and a thumb-sized least touch area for the UI. Does not
// implement: a lost WebGL context coming back (the page reloads), several canvases, gamepads.
#include "engine/platform/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/internal/WebPointers.h"

// clang-format off
EM_JS(void, trailmaze_web_canvas_rect, (double* out), {
  const canvas = document.getElementById("canvas");
  const r = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0, width: 1, height: 1 };
  HEAPF64[(out >> 3) + 0] = r.left;
  HEAPF64[(out >> 3) + 1] = r.top;
  HEAPF64[(out >> 3) + 2] = r.width;
  HEAPF64[(out >> 3) + 3] = r.height;
});
// The safe area's insets over the canvas in CSS px (left, bottom, right, top): the page's
// window.trailmazeSafeArea() gives them over the viewport, and the canvas may not reach the
// viewport's edges (a 9:16 column on a wide screen).
EM_JS(void, trailmaze_web_safe_area, (double* out), {
  const canvas = document.getElementById("canvas");
  const get = window.trailmazeSafeArea;
  const s = typeof get === "function" ? get() : [0, 0, 0, 0];  // top, right, bottom, left
  const r = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
  HEAPF64[(out >> 3) + 0] = Math.max(0, s[3] - r.left);
  HEAPF64[(out >> 3) + 1] = Math.max(0, s[2] - (innerHeight - r.bottom));
  HEAPF64[(out >> 3) + 2] = Math.max(0, s[1] - (innerWidth - r.right));
  HEAPF64[(out >> 3) + 3] = Math.max(0, s[0] - r.top);
});
EM_JS(int, trailmaze_web_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(int, trailmaze_web_touch, (), {
  return "ontouchstart" in window || (navigator.maxTouchPoints || 0) > 0 ? 1 : 0;
});
EM_JS(void, trailmaze_web_text, (int which, char* out, int size), {
  let text = "";
  if (which === 0) {
    text = navigator.language || "";
  } else {
    // The device part of the user agent: "Linux; Android 14; Pixel 8", "iPhone; ...".
    const ua = navigator.userAgent || "";
    const open = ua.indexOf("("), close = ua.indexOf(")", open + 1);
    text = open >= 0 && close > open ? ua.substring(open + 1, close) : ua;
  }
  stringToUTF8(text, out, size);
});
EM_JS(int, trailmaze_web_open, (const char* url), {
  // With noopener the browser hands back no window even when the tab opened, so only a
  // refusal that throws counts as failure.
  try {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
  } catch (e) {
    return 0;
  }
});
EM_JS(void, trailmaze_web_report, (const char* text), {
  if (typeof window.trailmazeFailed === "function") window.trailmazeFailed(UTF8ToString(text));
});
// clang-format on

namespace engine {
namespace {

Key KeyOf(const char* key) {
  const std::string_view k = key;
  if (k == "Escape" || k == "GoBack" || k == "BrowserBack") return Key::Escape;
  if (k == " ") return Key::Space;
  if (k == "Enter") return Key::Enter;
  if (k == "Backspace") return Key::Backspace;
  if (k == "ArrowLeft") return Key::Left;
  if (k == "ArrowRight") return Key::Right;
  if (k == "ArrowUp") return Key::Up;
  if (k == "ArrowDown") return Key::Down;
  if (k == "F12") return Key::F12;
  return Key::Other;
}

// One character typed: a key value of exactly one UTF-8 sequence ("a", "é"), not a name
// such as "Shift".
bool OneCharacter(const char* key) {
  const auto n = std::strlen(key);
  if (n == 0 || n > 4) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  return length == n && lead >= 0x20 && lead != 0x7F;
}

// The side of the smallest area a finger hits reliably, in CSS px.
constexpr double kThumbCss = 48.0;

class WebPlatform final : public Platform {
 public:
  explicit WebPlatform(const PlatformConfig& c) : config_(c) {}
  ~WebPlatform() override {
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
  }

  bool Init() override {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;  // the game paints every pixel; an opaque canvas composites faster
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_TRUE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.enableExtensionsByDefault = EM_TRUE;
    context_ = emscripten_webgl_create_context("#canvas", &attrs);
    if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
      Log::Warning("web: this browser gives the page no WebGL 2 context");
      trailmaze_web_report("webgl2");
      context_ = 0;
      return false;
    }
    UpdateSize();
    Input::SetTouchSupported(trailmaze_web_touch() != 0);
    const char* canvas = "#canvas";
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, &WebPlatform::OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, &WebPlatform::OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, &WebPlatform::OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, &WebPlatform::OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &WebPlatform::OnMouse);
    // Moves and the release are heard on the whole window, so a drag off the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                      &WebPlatform::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &WebPlatform::OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &WebPlatform::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  &WebPlatform::OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                   &WebPlatform::OnResize);
    emscripten_set_orientationchange_callback(this, EM_TRUE, &WebPlatform::OnOrientation);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebPlatform::OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                 &WebPlatform::OnBlur);
    return true;
  }
  const char* name() const override { return "web"; }

  bool hasGraphics() const override { return context_ > 0; }
  unsigned framebuffer() const override { return 0; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  void Swap() override {}  // the browser shows the frame when the animation frame returns
  void SetVSyncCount(int) override {}  // the animation frame follows the display

  void PollEvents() override {
    if (resized_) {
      resized_ = false;
      UpdateSize();
    }
    pointers_.Deliver();
  }
  double Now() const override { return (emscripten_get_now() - pausedMs_) / 1000.0; }
  void WaitUntil(double) override {}
  bool quitRequested() const override { return quit_; }
  void RequestQuit() override { quit_ = true; }

  bool OpenURL(const std::string& url) override {
    // Only web addresses: a javascript: or data: link would run in the game's own page.
    if (!(url.starts_with("https://") || url.starts_with("http://"))) {
      Log::Warning("web: not opening \"" + url + "\": only http and https links open");
      return false;
    }
    if (trailmaze_web_open(url.c_str()) == 0) {
      Log::Warning("web: the browser did not open " + url);
      return false;
    }
    return true;
  }
  bool InternetReachable() const override { return trailmaze_web_online() != 0; }
  std::string DeviceLanguage() const override {
    // "de-AT" -> "de"; anything that is not two or three letters is unknown.
    std::string tag = Text(0);
    std::string code;
    for (char ch : tag) {
      if (ch == '-' || ch == '_') break;
      code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    const bool letters = std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return letters && (code.size() == 2 || code.size() == 3) ? code : "en";
  }
  std::string DeviceModel() const override {
    std::string model = Text(1);
    return model.empty() ? "Browser" : "Browser (" + model + ")";
  }

 private:
  static std::string Text(int which) {
    char buffer[256] = {};
    trailmaze_web_text(which, buffer, sizeof buffer);
    return buffer;
  }

  void UpdateSize() {
    double r[4] = {0.0, 0.0, 1.0, 1.0};
    trailmaze_web_canvas_rect(r);
    // Sharp on every screen, but no more than three pixels a CSS pixel: a phone that asks
    // for more would spend its frame on pixels nobody can tell apart.
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, 3.0);
    width_ = std::max(1, static_cast<int>(std::lround(r[2] * ratio)));
    height_ = std::max(1, static_cast<int>(std::lround(r[3] * ratio)));
    emscripten_set_canvas_element_size("#canvas", width_, height_);
    pointers_.SetSurface(width_, height_, r[0], r[1], r[2], r[3]);
    Screen::Set(width_, height_, static_cast<float>(96.0 * ratio));
    // The UI keeps its edge panels clear of the notch and the home indicator, and every
    // button takes touches over at least a thumb's 48 CSS px.
    double safe[4] = {0.0, 0.0, 0.0, 0.0};
    trailmaze_web_safe_area(safe);
    const auto px = [&](double css) { return static_cast<float>(css * height_ / std::max(1.0, r[3])); };
    Screen::SetSafeInsets({px(safe[0]), px(safe[1]), px(safe[2]), px(safe[3])});
    Screen::SetMinimumTouchSize(px(kThumbCss));
  }

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& p = static_cast<WebPlatform*>(self)->pointers_;
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      const double x = static_cast<double>(t.clientX), y = static_cast<double>(t.clientY);
      switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: p.TouchStart(t.identifier, x, y); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: p.TouchMove(t.identifier, x, y); break;
        case EMSCRIPTEN_EVENT_TOUCHEND: p.TouchEnd(t.identifier, x, y); break;
        default: p.TouchCancel(t.identifier); break;
      }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
  }
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& p = static_cast<WebPlatform*>(self)->pointers_;
    const double x = static_cast<double>(e->clientX), y = static_cast<double>(e->clientY);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    switch (type) {
      case EMSCRIPTEN_EVENT_MOUSEDOWN: p.MouseDown(x, y); return EM_TRUE;
      case EMSCRIPTEN_EVENT_MOUSEMOVE: p.MouseMove(x, y); return EM_FALSE;
      case EMSCRIPTEN_EVENT_MOUSEUP: p.MouseUp(x, y); return EM_FALSE;
      default: return EM_FALSE;
    }
  }
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const Key key = KeyOf(e->key);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (key != Key::Other && !(down && e->repeat)) Input::QueueKey(key, down);
    if (down && !e->ctrlKey && !e->metaKey && !e->altKey && OneCharacter(e->key)) {
      Input::QueueText(e->key);
    }
    // The page keeps its own use of the keys the game ignores (reload, developer tools...),
    // but space, backspace and the arrows must not scroll or go back a page.
    return key == Key::Space || key == Key::Backspace || key == Key::Left || key == Key::Right ||
           key == Key::Up || key == Key::Down;
  }
  static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebPlatform*>(self)->resized_ = true;
    return EM_FALSE;
  }
  static EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* self) {
    static_cast<WebPlatform*>(self)->resized_ = true;
    return EM_FALSE;
  }
  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    // The page's frames stop while it is hidden; the game's clock stops with them, so a
    // player back after an hour finds the game where it was, not an hour of tweens later.
    const double now = emscripten_get_now();
    p->ReportFocus(!e->hidden);
    if (e->hidden) {
      p->hiddenSinceMs_ = now;
      p->pointers_.CancelAll();
    } else if (p->hiddenSinceMs_ >= 0.0) {
      p->pausedMs_ += now - p->hiddenSinceMs_;
      p->hiddenSinceMs_ = -1.0;
    }
    return EM_FALSE;
  }
  static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebPlatform*>(self)->pointers_.CancelAll();
    return EM_FALSE;
  }

  PlatformConfig config_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  int width_ = 1;
  int height_ = 1;
  bool resized_ = false;
  bool quit_ = false;
  double pausedMs_ = 0.0;        // time the page spent hidden, taken off the clock
  double hiddenSinceMs_ = -1.0;  // when the page was hidden, or -1 while it shows
  internal::WebPointers pointers_;
};

}  // namespace

std::unique_ptr<Platform> CreateWebPlatform(const PlatformConfig& config) {
  return std::make_unique<WebPlatform>(config);
}

}  // namespace engine
