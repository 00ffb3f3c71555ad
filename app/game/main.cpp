// The trailmaze executable: parses the options and runs the game in the chosen backend.
#include <charconv>
#include <cstdint>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/Autoplay.h"
#include "app/game/ScriptDriver.h"
#include "app/game/WorldDigest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "content/Scenes.h"
#include "engine/platform/Screen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteStore.h"
#include "services/Config.h"
#include "services/InstallSettings.h"

namespace {

struct Options {
  bool headless = false;
  int frames = 600;
  unsigned long long seed = 1;
  std::string scene;  // empty: the start-up scene, or the first world with skipStartup
  bool skipStartup = false;  // straight into the first world: no consent, no loading bar
  bool autoplay = false;
  int levels = 0;  // autoplay: levels to play, 0 until the world is completed
  bool levelsGiven = false;
  int world = 0;  // the world order index a run starts in (the start-up leads there too)
  std::string screenshot;
  std::string script;       // a file of commands, "-" for standard input
  bool framesGiven = false;
  int drawEvery = 0;        // headless: frames sent to the GPU, every Nth; 0 only screenshots
  bool drawGiven = false;
  // Saved values to put in the store before the run: an int when `text` is empty.
  struct Pref {
    std::string key;
    std::int32_t number = 0;
    std::optional<std::string> text;
  };
  std::vector<Pref> prefs;
  std::string settings;  // the installation's settings file; empty: the user's, else built-in
};

void PrintHelp() {
  std::puts(
      "usage: trailmaze [options]\n"
      "  --headless          run without a window on the fixed 1/60 s clock, drawing offscreen\n"
      "                      (1080 x 1920), and print a digest of the world at the end\n"
      "  --frames N          frames to run headless (default 600)\n"
      "  --seed S            seed of the random source (default 1)\n"
      "  --scene NAME        start in the named scene (default: the start-up scene, which\n"
      "                      shows the consent screen on a fresh install, then the loading\n"
      "                      bar, then the world at order index 0, as a player starts;\n"
      "                      \"showcase\" shows the engine)\n"
      "  --skip-startup      start in the world at order index 0 at once: no consent screen,\n"
      "                      no loading bar, and the built-in configuration (no remote values\n"
      "                      are fetched or applied); --autoplay starts this way\n"
      "  --screenshot FILE   save the last frame as a PNG (headless)\n"
      "  --script FILE       play the commands of FILE (- for standard input), one JSON\n"
      "                      object a line: touches, presses and drags of objects by path,\n"
      "                      waits, state dumps and screenshots (headless; the run lasts as\n"
      "                      long as the script)\n"
      "  --pref KEY=VALUE    put VALUE into the saved state under KEY before the run: an\n"
      "                      integer is stored as one, anything else as a text; KEY=s:TEXT\n"
      "                      stores TEXT as a text whatever it holds (repeatable)\n"
      "  --draw N            headless: send every Nth frame to the GPU (default 0: only the\n"
      "                      frames a screenshot saves); the game runs the same either way\n"
      "  --autoplay          headless: play from the saved level on by real drags of each\n"
      "                      piece to its solution anchor and Next, printing one JSON line\n"
      "                      a level; exit 0 when every level played was solved\n"
      "  --levels N          autoplay: stop after N levels (default: at the world's end)\n"
      "  --world I           open the world at order index I instead of 0 (also where the\n"
      "                      start-up's loading bar leads); for runs that test a world\n"
      "  --settings FILE     read the installation's settings (service addresses, adverts)\n"
      "                      from FILE instead of $XDG_CONFIG_HOME/trailmaze/settings.json\n"
      "                      (or ~/.config/trailmaze/settings.json); without either every\n"
      "                      service is off and the game plays offline\n"
      "  --help              show this text\n"
      "without --headless the game opens its window and runs until it is closed.");
}

// KEY=VALUE of --pref; false with `why` when it cannot be one.
bool ParsePref(std::string_view arg, Options::Pref& pref, std::string& why) {
  const std::size_t eq = arg.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    why = "--pref takes KEY=VALUE with a key, not \"" + std::string(arg) + "\"";
    return false;
  }
  pref.key = std::string(arg.substr(0, eq));
  const std::string_view value = arg.substr(eq + 1);
  if (value.starts_with("s:")) {
    pref.text = std::string(value.substr(2));
    return true;
  }
  // A whole number is an int; one that does not fit 32 bits would change on the way in.
  const std::string_view digits = value.starts_with('-') ? value.substr(1) : value;
  const bool whole = !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
  if (!whole) {
    pref.text = std::string(value);
    return true;
  }
  const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), pref.number);
  if (fault != std::errc() || end != value.data() + value.size()) {
    why = "--pref " + pref.key + "=" + std::string(value) +
          ": the number does not fit 32 bits (s:" + std::string(value) + " stores it as a text)";
    return false;
  }
  return true;
}

bool ParseInt(std::string_view text, long long& out) {
  try {
    std::size_t used = 0;
    out = std::stoll(std::string(text), &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string_view name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "trailmaze: %.*s needs a value\n", static_cast<int>(name.size()),
                     name.data());
        std::exit(2);
      }
      return argv[++i];
    };
    long long n = 0;
    if (a == "--help" || a == "-h") {
      PrintHelp();
      return 0;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      // Beyond int the count would wrap, and a negative one means "until closed".
      if (!ParseInt(value(a), n) || n < 0 || n > INT_MAX) {
        std::fprintf(stderr, "trailmaze: --frames takes a count of frames, 0 to %d\n", INT_MAX);
        return 2;
      }
      o.frames = static_cast<int>(n);
      o.framesGiven = true;
    } else if (a == "--seed") {
      // Seeds are 64-bit unsigned: a negative one would wrap around unseen.
      const std::string_view text = value(a);
      const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), o.seed);
      if (fault != std::errc() || end != text.data() + text.size()) {
        std::fprintf(stderr, "trailmaze: --seed takes an integer from 0 to %llu\n", ULLONG_MAX);
        return 2;
      }
    } else if (a == "--scene") {
      o.scene = value(a);
    } else if (a == "--skip-startup") {
      o.skipStartup = true;
    } else if (a == "--screenshot") {
      o.screenshot = value(a);
      if (o.screenshot.empty()) {
        std::fprintf(stderr, "trailmaze: --screenshot needs a file name\n");
        return 2;
      }
    } else if (a == "--pref") {
      Options::Pref pref;
      std::string why;
      if (!ParsePref(value(a), pref, why)) {
        std::fprintf(stderr, "trailmaze: %s\n", why.c_str());
        return 2;
      }
      o.prefs.push_back(std::move(pref));
    } else if (a == "--draw") {
      if (!ParseInt(value(a), n) || n < 0 || n > INT_MAX) {
        std::fprintf(stderr, "trailmaze: --draw takes a count of frames, 0 to %d\n", INT_MAX);
        return 2;
      }
      o.drawEvery = static_cast<int>(n);
      o.drawGiven = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--levels") {
      if (!ParseInt(value(a), n) || n < 1 || n > INT_MAX) {
        std::fprintf(stderr, "trailmaze: --levels takes a count of levels, 1 to %d\n", INT_MAX);
        return 2;
      }
      o.levels = static_cast<int>(n);
      o.levelsGiven = true;
    } else if (a == "--world") {
      if (!ParseInt(value(a), n) || n < 0 || n > Config::testWorldOrderIndex) {
        std::fprintf(stderr, "trailmaze: --world takes a world order index, 0 to %d\n",
                     Config::testWorldOrderIndex);
        return 2;
      }
      o.world = static_cast<int>(n);
    } else if (a == "--settings") {
      o.settings = value(a);
      if (o.settings.empty()) {
        std::fprintf(stderr, "trailmaze: --settings needs a file name\n");
        return 2;
      }
    } else if (a == "--script") {
      o.script = value(a);
      if (o.script.empty()) {
        std::fprintf(stderr, "trailmaze: --script needs a file name (- for standard input)\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "trailmaze: unknown option %s (see --help)\n", argv[i]);
      return 2;
    }
  }

  if (o.drawGiven && !o.headless) {
    std::fprintf(stderr, "trailmaze: --draw chooses the frames a headless run draws; the window "
                         "draws every frame\n");
    return 2;
  }

  if (o.autoplay && (!o.headless || o.framesGiven || !o.script.empty())) {
    std::fprintf(stderr, "trailmaze: --autoplay plays headless and sets the run's length "
                         "itself; give it with --headless, without --frames or --script\n");
    return 2;
  }
  if (o.skipStartup && !o.scene.empty()) {
    std::fprintf(stderr, "trailmaze: --skip-startup starts in the first world; --scene names "
                         "another scene to start in, give one of them\n");
    return 2;
  }
  if (o.levelsGiven && !o.autoplay) {
    std::fprintf(stderr, "trailmaze: --levels counts the levels of an --autoplay run\n");
    return 2;
  }

  // The script is read whole before anything starts: a bad line is found before the run.
  std::vector<ScriptDriver::Command> commands;
  if (!o.script.empty()) {
    if (!o.headless || o.framesGiven) {
      std::fprintf(stderr, "trailmaze: --script runs headless and sets the run's length itself; "
                           "give it with --headless and without --frames\n");
      return 2;
    }
    std::ifstream file;
    if (o.script != "-") {
      file.open(o.script);
      if (!file) {
        std::fprintf(stderr, "trailmaze: cannot read the script %s\n", o.script.c_str());
        return 2;
      }
    }
    std::string error;
    auto parsed = ScriptDriver::Parse(o.script == "-" ? std::cin : file, error);
    if (!parsed) {
      std::fprintf(stderr, "trailmaze: %s\n", error.c_str());
      return 2;
    }
    commands = std::move(*parsed);
  }

  // SIGTERM and SIGINT end the run at the next frame rather than mid-frame; installed before
  // the platform, so SDL leaves them to us.
  engine::StopSignals::Install();

  // The platform outlives the engine: the renderer's GL objects go before the context.
  std::unique_ptr<engine::Platform> platform =
      o.headless ? engine::CreateHeadlessPlatform() : engine::CreateDesktopPlatform();
  if (!platform->Init()) {
    std::fprintf(stderr,
                 "trailmaze: the game window could not be opened (is there a display?); "
                 "--headless runs without one\n");
    return 1;
  }

  Config::SetScreenHeight(engine::Screen::height());
  InstallSettings::Load(o.settings);
  // Saved state lives in the player's data directory; the headless driver plays silent.
  engine::PlayerPrefs::SetStore(std::make_unique<engine::SqliteStore>());
  // Seeded state goes into the run's own store, before anything reads it.
  for (const Options::Pref& pref : o.prefs) {
    if (pref.text) {
      engine::PlayerPrefs::SetString(pref.key, *pref.text);
    } else {
      engine::PlayerPrefs::SetInt(pref.key, pref.number);
    }
  }
  if (o.headless) engine::AudioSystem::SetForceSilent(true);

  engine::Engine e;
  e.random().Seed(o.seed);
  engine::AddEngineSystems(e, platform.get());
  engine::RenderSystem& renderer = e.System<engine::RenderSystem>();
  // Headless, the GPU gets only the frames asked for; everything else of a frame still runs.
  renderer.SetDrawEvery(o.headless ? o.drawEvery : 1);
  content::RegisterScenes(e);
  // A player's run opens the start-up scene, which leads (through the consent screen on a
  // fresh install and the loading bar) into the world at order index 0, whose scene's build
  // index is its world ID. Skipping the start-up opens that world at once; the autoplay plays
  // levels, so it starts there too.
  if (o.scene.empty() || o.world != 0) Config::WorldOrderIndex(o.world);
  const bool straightToWorld = o.skipStartup || (o.autoplay && o.scene.empty());
  bool loaded = false;
  if (!o.scene.empty()) {
    loaded = e.LoadScene(o.scene);
  } else {
    loaded = e.LoadScene(straightToWorld ? Config::WorldID() : content::kStartupBuildIndex);
  }
  if (!loaded) {
    // A mistyped name would otherwise run, and photograph, an empty world without a word.
    std::fprintf(stderr, "trailmaze: there is no scene named \"%s\"\n", o.scene.c_str());
    return 2;
  }
  engine::FrameClockConfig clock;
  clock.mode = o.headless ? engine::ClockMode::Fixed : engine::ClockMode::Real;
  engine::GameLoop loop(e, *platform, clock);
  int status = 0;
  if (!o.script.empty()) {
    ScriptDriver driver(e, loop, renderer, std::cout);
    std::string error;
    status = driver.Run(commands, error);
    if (status != 0) std::fprintf(stderr, "trailmaze: %s\n", error.c_str());
  } else if (o.autoplay) {
    Autoplay autoplay(e, loop, std::cout);
    std::string error;
    status = autoplay.Run(o.levels, error);
    if (status != 0) std::fprintf(stderr, "trailmaze: autoplay: %s\n", error.c_str());
  } else {
    loop.Run(o.headless ? o.frames : -1);
  }
  if (const int signal = engine::StopSignals::caught()) {
    // A run cut short saves no screenshot and prints no digest: neither is of the run asked for.
    if (o.script.empty() || status == 0) {
      std::fprintf(stderr, "trailmaze: stopped by %s after %d frames\n",
                   engine::StopSignals::Name(signal), loop.framesRun());
    }
    return 128 + signal;
  }

  if (!o.screenshot.empty()) {
    if (!o.headless) {
      engine::Log::Warning("trailmaze: --screenshot is taken in headless runs only");
    } else if (!renderer.SaveScreenshot(o.screenshot)) {
      status = 1;
    }
  }
  if (o.headless) std::puts(WorldDigest(e).c_str());
  return status;
}
