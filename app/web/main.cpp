// The game in the browser: the page's canvas, localStorage for the saved state, and the
// page's animation frame running one loop step each. The page reads the game through the
// exported functions below (WebHooks.cpp): the state as the headless `state` command gives
// it, where the pieces wait and belong, and the time the frames took.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/web/WebApp.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/WebPlatform.h"
#include "engine/storage/LocalStorageStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/Config.h"

namespace {

WebApp app;  // lives as long as the page: main returns and the frames go on

EM_BOOL Frame(double, void*) {
  static bool drawn = false;
  const double start = emscripten_get_now();
  const int ran = app.loop->Step();
  if (ran == 0) return EM_TRUE;
  app.frameTimes.Add(emscripten_get_now() - start);
  if (!drawn) {
    drawn = true;
    // The page takes its cover away and notes the time.
    EM_ASM({
      if (typeof window.trailmazeFirstFrame === "function") window.trailmazeFirstFrame();
    });
  }
  return EM_TRUE;
}

}  // namespace

WebApp& TheWebApp() { return app; }

// The page passes "scene=NAME" (from its address, ?scene=showcase) to start in a named scene,
// and "skip-startup" (?skip-startup) to open the first world at once with the built-in
// configuration, as the desktop's --skip-startup does; without either the game starts as a
// player's does, in the start-up scene (the consent screen on a fresh install, the loading
// bar, then the world at order index 0).
int main(int argc, char** argv) {
  std::string scene;
  bool skipStartup = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a.starts_with("scene=")) scene = std::string(a.substr(6));
    if (a == "skip-startup") skipStartup = true;
  }

  app.platform = engine::CreateWebPlatform();
  if (!app.platform->Init()) return 1;  // the page shows why

  Config::SetScreenHeight(engine::Screen::height());
  engine::PlayerPrefs::SetStore(std::make_unique<engine::LocalStorageStore>());

  app.engine = std::make_unique<engine::Engine>();
  engine::Engine& e = *app.engine;
  e.random().Seed(static_cast<unsigned long long>(emscripten_get_now() * 1000.0));
  engine::AddEngineSystems(e, app.platform.get());
  content::RegisterScenes(e);
  if (scene.empty()) Config::WorldOrderIndex(0);
  const int start = skipStartup ? Config::WorldID() : content::kStartupBuildIndex;
  const bool loaded = scene.empty() ? e.LoadScene(start) : e.LoadScene(scene);
  if (!loaded) {
    engine::Log::Warning("web: there is no scene named \"" + scene + "\"; starting the game");
    Config::WorldOrderIndex(0);
    e.LoadScene(content::kStartupBuildIndex);
  }
  engine::FrameClockConfig clock;
  clock.mode = engine::ClockMode::Real;
  app.loop = std::make_unique<engine::GameLoop>(e, *app.platform, clock);
  emscripten_request_animation_frame_loop(&Frame, nullptr);
  return 0;
}
