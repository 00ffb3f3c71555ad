// Shared SDL start-up, GL ES window creation and device facts for the SDL backends.
#include "engine/platform/internal/SdlSupport.h"

#include <dlfcn.h>
#include <ifaddrs.h>
#include <link.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <chrono>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::internal {

bool StartSdlVideo(const char* driver) {
  if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  // Touches stay touches and the mouse stays the mouse: each is queued once, by its own events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warning(std::string("platform: SDL video could not start: ") + SDL_GetError());
    return false;
  }
  return true;
}

void StopSdlVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_Quit();
}

// Keeps the GL driver's libraries loaded until the process ends. Contexts come and go (each
// test makes its own) without reloading the driver, and leak checkers at exit can still name
// the driver's own allocations instead of pointing into unloaded code.
void PinGraphicsDriver() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
        for (std::string_view part : {"/dri/", "EGL", "GLES", "gallium", "LLVM", "glapi"}) {
          if (path.find(part) != std::string_view::npos) {
            static_cast<std::vector<std::string>*>(out)->emplace_back(path);
            break;
          }
        }
        return 0;
      },
      &names);
  for (const std::string& n : names) dlopen(n.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

GlWindow CreateGlWindow(const std::string& title, int width, int height, Uint32 extraFlags) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  GlWindow w;
  w.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              width, height, SDL_WINDOW_OPENGL | extraFlags);
  if (!w.window) {
    Log::Warning(std::string("platform: no window: ") + SDL_GetError());
    return w;
  }
  w.context = SDL_GL_CreateContext(w.window);
  if (!w.context) {
    Log::Warning(std::string("platform: no OpenGL ES 3.0 context: ") + SDL_GetError());
    SDL_DestroyWindow(w.window);
    w.window = nullptr;
    return w;
  }
  SDL_GL_MakeCurrent(w.window, w.context);
  PinGraphicsDriver();
  return w;
}

void DestroyGlWindow(GlWindow& w) {
  if (w.context) SDL_GL_DeleteContext(w.context);
  if (w.window) SDL_DestroyWindow(w.window);
  w = {};
}

std::string PreferredLanguage() {
  std::string code = "en";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language && locales[0].language[0]) code = locales[0].language;
    SDL_free(locales);
  }
  return code;
}

std::string MachineModel() {
  utsname u{};
  if (uname(&u) != 0) return "Desktop";
  return std::string(u.sysname) + " " + u.machine;
}

bool AnyNetworkInterfaceUp() {
  // Reachability in the phone's sense: some interface other than loopback is up and has an
  // address. It says nothing about whether a given server answers.
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
    up = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
  }
  freeifaddrs(list);
  return up;
}

double MonotonicSeconds() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

}  // namespace engine::internal
