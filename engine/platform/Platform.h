// The one interface every platform backend implements: a window or offscreen surface with a
// GL ES context, events turned into Input, the clock, links, and facts about the device.
// Backends: DesktopPlatform.cpp (SDL2 window), HeadlessPlatform.cpp (SDL offscreen driver) and
// WebPlatform.cpp (the browser, web build only; its factory in WebPlatform.h).
// To write another, copy HeadlessPlatform.cpp: it is the smallest.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct PlatformConfig {
  std::string title = "Trail Maze";
  int width = 0;       // px; 0 is the backend's default (desktop 540, headless 1080)
  int height = 0;      // px; 0 is the backend's default (desktop 960, headless 1920)
  int vSyncCount = 1;  // 0 off, 1 every refresh (desktop only)
  // Desktop: a window wider than this (width / height) shows the game in a column of this
  // aspect in its middle, the sides dark; 0 lets the game take any width.
  float widestAspect = 0.0f;
  bool graphics = true;             // false: no GL context is even tried (headless)
  bool internetReachable = false;   // what the headless backend reports
};

class Platform {
 public:
  virtual ~Platform();

  // Opens the window or surface. False when the backend cannot run at all (the desktop
  // without a display); a headless backend without GL still runs and says so once.
  virtual bool Init() = 0;
  virtual const char* name() const = 0;

  // --- drawing surface ---
  virtual bool hasGraphics() const = 0;     // a GL ES context is current
  virtual unsigned framebuffer() const = 0;  // GL framebuffer that frames go to; 0 is the window's
  virtual int width() const = 0;             // px of the drawing surface
  virtual int height() const = 0;
  virtual void Swap() = 0;
  virtual void SetVSyncCount(int count) = 0;

  // --- events and clock ---
  // Turns pending window events into queued Input events; notes a quit request.
  virtual void PollEvents() = 0;
  virtual double Now() const = 0;  // s, monotonic
  // Sleeps until `time` (s on the Now clock). Only loops that own the thread call it.
  virtual void WaitUntil(double time) = 0;
  virtual bool quitRequested() const = 0;
  virtual void RequestQuit() = 0;
  // Whether the player has the game in front of them (the window's focus, the page shown).
  bool hasFocus() const { return focused_; }
  // The focus changes since the last call, oldest first: a page hidden and shown again
  // between two steps still reports both.
  std::vector<bool> TakeFocusChanges();

  // --- the device ---
  virtual bool OpenURL(const std::string& url) = 0;
  virtual bool InternetReachable() const = 0;
  virtual std::string DeviceLanguage() const = 0;  // ISO 639-1 code, "en" when unknown
  virtual std::string DeviceModel() const = 0;

  // The backend made last and still alive, or null (game code opening links asks it).
  static Platform* Current();

 protected:
  Platform();
  // A backend reports each focus it hears; the same focus again is no change.
  void ReportFocus(bool hasFocus);

 private:
  bool focused_ = true;
  std::vector<bool> focusChanges_;
};

std::unique_ptr<Platform> CreateDesktopPlatform(const PlatformConfig& config = {});
std::unique_ptr<Platform> CreateHeadlessPlatform(const PlatformConfig& config = {});

}  // namespace engine
