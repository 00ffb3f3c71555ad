// The trailmaze executable: reads the options, checks them, and runs the game in the chosen
// backend. A bad option ends the run before anything starts, with one line saying why.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/game/Autoplay.h"
#include "app/game/ScriptDriver.h"
#include "app/game/WorldDigest.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Text.h"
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
  bool help = false;  // --help: the text, and nothing else is read or run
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
  int width = 0;          // --size: the surface (headless) or window in px; 0 the default
  int height = 0;
};

// Why a run ends before it starts: the line for standard error and the exit status.
struct Refusal {
  std::string why;
  int status = 2;
};

// Prints the refusal's line and gives its status, for main to return.
int Refuse(const Refusal& refusal) {
  std::fprintf(stderr, "trailmaze: %s\n", refusal.why.c_str());
  return refusal.status;
}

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
      "  --size WxH          the drawing surface in px: headless 1080x1920 by default, the\n"
      "                      window 540x960 (a tablet 1536x2048, a desktop 2560x1600)\n"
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

// KEY=VALUE of --pref, or why it cannot be one.
std::variant<Options::Pref, Refusal> ParsePref(std::string_view arg) {
  const std::size_t eq = arg.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    return Refusal{"--pref takes KEY=VALUE with a key, not \"" + std::string(arg) + "\""};
  }
  Options::Pref pref;
  pref.key = std::string(arg.substr(0, eq));
  const std::string_view value = arg.substr(eq + 1);
  if (value.starts_with("s:")) {
    pref.text = std::string(value.substr(2));
    return pref;
  }
  // A whole number is an int; one that does not fit 32 bits would change on the way in.
  const std::string_view digits = value.starts_with('-') ? value.substr(1) : value;
  const bool whole = !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
  if (!whole) {
    pref.text = std::string(value);
    return pref;
  }
  const std::optional<std::int32_t> number = engine::ParseInt<std::int32_t>(value);
  if (!number) {
    return Refusal{"--pref " + pref.key + "=" + std::string(value) +
                   ": the number does not fit 32 bits (s:" + std::string(value) +
                   " stores it as a text)"};
  }
  pref.number = *number;
  return pref;
}

// A count from `low` to INT_MAX: beyond int it would wrap, and a negative frame count would
// mean "until closed".
std::optional<int> ParseCount(std::string_view text, int low) {
  const std::optional<int> count = engine::ParseInt<int>(text);
  if (!count || *count < low) return std::nullopt;
  return count;
}

// The options as written, each value read and checked on its own; the first one that cannot be
// used is refused. Reading stops at --help.
std::variant<Options, Refusal> ReadOptions(int argc, char** argv) {
  Options o;
  const std::string maxInt = std::to_string(INT_MAX);
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool takesValue = a == "--frames" || a == "--seed" || a == "--scene" ||
                            a == "--screenshot" || a == "--pref" || a == "--draw" ||
                            a == "--levels" || a == "--world" || a == "--settings" ||
                            a == "--script" || a == "--size";
    if (takesValue && i + 1 >= argc) return Refusal{std::string(a) + " needs a value"};
    const std::string_view value = takesValue ? argv[++i] : "";
    if (a == "--help" || a == "-h") {
      o.help = true;
      return o;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      const std::optional<int> frames = ParseCount(value, 0);
      if (!frames) return Refusal{"--frames takes a count of frames, 0 to " + maxInt};
      o.frames = *frames;
      o.framesGiven = true;
    } else if (a == "--seed") {
      // Seeds are 64-bit unsigned: a negative one would wrap around unseen.
      const auto seed = engine::ParseInt<unsigned long long>(value);
      if (!seed) return Refusal{"--seed takes an integer from 0 to " + std::to_string(ULLONG_MAX)};
      o.seed = *seed;
    } else if (a == "--scene") {
      o.scene = value;
    } else if (a == "--skip-startup") {
      o.skipStartup = true;
    } else if (a == "--screenshot") {
      if (value.empty()) return Refusal{"--screenshot needs a file name"};
      o.screenshot = value;
    } else if (a == "--pref") {
      std::variant<Options::Pref, Refusal> pref = ParsePref(value);
      if (auto* refusal = std::get_if<Refusal>(&pref)) return std::move(*refusal);
      o.prefs.push_back(std::move(std::get<Options::Pref>(pref)));
    } else if (a == "--draw") {
      const std::optional<int> every = ParseCount(value, 0);
      if (!every) return Refusal{"--draw takes a count of frames, 0 to " + maxInt};
      o.drawEvery = *every;
      o.drawGiven = true;
    } else if (a == "--size") {
      // Both sides from 16 px: a surface any smaller lays out nothing one could read.
      const std::size_t x = value.find('x');
      const std::optional<int> w =
          x == std::string_view::npos ? std::nullopt : ParseCount(value.substr(0, x), 16);
      const std::optional<int> h =
          x == std::string_view::npos ? std::nullopt : ParseCount(value.substr(x + 1), 16);
      if (!w || !h || *w > 16384 || *h > 16384) {
        return Refusal{"--size takes WIDTHxHEIGHT in px, each 16 to 16384, not \"" +
                       std::string(value) + "\""};
      }
      o.width = *w;
      o.height = *h;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--levels") {
      const std::optional<int> levels = ParseCount(value, 1);
      if (!levels) return Refusal{"--levels takes a count of levels, 1 to " + maxInt};
      o.levels = *levels;
      o.levelsGiven = true;
    } else if (a == "--world") {
      const std::optional<int> world = engine::ParseInt<int>(value);
      if (!world || *world < 0 || *world > Config::testWorldOrderIndex) {
        return Refusal{"--world takes a world order index, 0 to " +
                       std::to_string(Config::testWorldOrderIndex)};
      }
      o.world = *world;
    } else if (a == "--settings") {
      if (value.empty()) return Refusal{"--settings needs a file name"};
      o.settings = value;
    } else if (a == "--script") {
      if (value.empty()) return Refusal{"--script needs a file name (- for standard input)"};
      o.script = value;
    } else {
      return Refusal{"unknown option " + std::string(a) + " (see --help)"};
    }
  }
  return o;
}

// Options that cannot go together, or nothing when the run can start.
std::optional<Refusal> CheckOptions(const Options& o) {
  if (o.drawGiven && !o.headless) {
    return Refusal{"--draw chooses the frames a headless run draws; the window draws every "
                   "frame"};
  }
  if (o.autoplay && (!o.headless || o.framesGiven || !o.script.empty())) {
    return Refusal{"--autoplay plays headless and sets the run's length itself; give it with "
                   "--headless, without --frames or --script"};
  }
  if (o.skipStartup && !o.scene.empty()) {
    return Refusal{"--skip-startup starts in the first world; --scene names another scene to "
                   "start in, give one of them"};
  }
  if (o.levelsGiven && !o.autoplay) {
    return Refusal{"--levels counts the levels of an --autoplay run"};
  }
  if (!o.script.empty() && (!o.headless || o.framesGiven)) {
    return Refusal{"--script runs headless and sets the run's length itself; give it with "
                   "--headless and without --frames"};
  }
  return std::nullopt;
}

// The script's commands, read whole before anything starts: a bad line is found before the run.
std::variant<std::vector<ScriptDriver::Command>, Refusal> ReadScript(const std::string& name) {
  if (name.empty()) return std::vector<ScriptDriver::Command>{};
  std::ifstream file;
  if (name != "-") {
    file.open(name);
    if (!file) return Refusal{"cannot read the script " + name};
  }
  std::string error;
  std::optional<std::vector<ScriptDriver::Command>> commands =
      ScriptDriver::Parse(name == "-" ? std::cin : file, error);
  if (!commands) return Refusal{error};
  return std::move(*commands);
}

// The saved state of the run: the player's own store, with the --pref values put in first.
void OpenSavedState(const Options& o) {
  engine::PlayerPrefs::SetStore(std::make_unique<engine::SqliteStore>());
  for (const Options::Pref& pref : o.prefs) {
    if (pref.text) {
      engine::PlayerPrefs::SetString(pref.key, *pref.text);
    } else {
      engine::PlayerPrefs::SetInt(pref.key, pref.number);
    }
  }
}

// A player's run opens the start-up scene, which leads (through the consent screen on a fresh
// install and the loading bar) into the world at order index 0 (or --world's), whose scene's
// build index is its world ID. Skipping the start-up opens that world at once; the autoplay plays levels, so it
// starts there too. False when --scene names no scene.
bool LoadFirstScene(engine::Engine& e, const Options& o) {
  if (o.scene.empty() || o.world != 0) Config::WorldOrderIndex(o.world);
  if (!o.scene.empty()) return e.LoadScene(o.scene);
  const bool straightToWorld = o.skipStartup || o.autoplay;
  return e.LoadScene(straightToWorld ? Config::WorldID() : content::kStartupBuildIndex);
}

// Plays the run the options ask for; its exit status.
int Play(engine::Engine& e, engine::GameLoop& loop, engine::RenderSystem& renderer,
         const Options& o, const std::vector<ScriptDriver::Command>& commands) {
  std::string error;
  if (!o.script.empty()) {
    ScriptDriver driver(e, loop, renderer, std::cout);
    const int status = driver.Run(commands, error);
    if (status != 0) std::fprintf(stderr, "trailmaze: %s\n", error.c_str());
    return status;
  }
  if (o.autoplay) {
    Autoplay autoplay(e, loop, std::cout);
    const int status = autoplay.Run(o.levels, error);
    if (status != 0) std::fprintf(stderr, "trailmaze: autoplay: %s\n", error.c_str());
    return status;
  }
  loop.Run(o.headless ? o.frames : -1);
  return 0;
}

// Runs the game with options that passed their checks; the exit status.
int Run(const Options& o, const std::vector<ScriptDriver::Command>& commands) {
  // SIGTERM and SIGINT end the run at the next frame rather than mid-frame; installed before
  // the platform, so SDL leaves them to us.
  engine::StopSignals::Install();

  // The platform outlives the engine: the renderer's GL objects go before the context.
  engine::PlatformConfig surface;
  surface.width = o.width;
  surface.height = o.height;
  // The layout keeps its height and spreads sideways up to 16:9 (the browser page does the
  // same): wider, the far sides would show bare ground past the scenery and the corner buttons
  // drift away from the board, so a wider window gets a 16:9 column.
  surface.widestAspect = 16.0f / 9.0f;
  std::unique_ptr<engine::Platform> platform = o.headless
                                                   ? engine::CreateHeadlessPlatform(surface)
                                                   : engine::CreateDesktopPlatform(surface);
  if (!platform->Init()) {
    return Refuse({"the game window could not be opened (is there a display?); --headless runs "
                   "without one",
                   1});
  }

  Config::SetScreenHeight(engine::Screen::height());
  InstallSettings::Load(o.settings);
  OpenSavedState(o);  // before anything reads it
  if (o.headless) engine::AudioSystem::SetForceSilent(true);  // the headless driver plays silent

  engine::Engine e;
  e.random().Seed(o.seed);
  engine::AddEngineSystems(e, platform.get());
  engine::RenderSystem& renderer = e.System<engine::RenderSystem>();
  // Headless, the GPU gets only the frames asked for; everything else of a frame still runs.
  renderer.SetDrawEvery(o.headless ? o.drawEvery : 1);
  content::RegisterScenes(e);
  if (!LoadFirstScene(e, o)) {
    // A mistyped name would otherwise run, and photograph, an empty world without a word.
    return Refuse({"there is no scene named \"" + o.scene + "\""});
  }
  engine::FrameClockConfig clock;
  clock.mode = o.headless ? engine::ClockMode::Fixed : engine::ClockMode::Real;
  engine::GameLoop loop(e, *platform, clock);
  int status = Play(e, loop, renderer, o, commands);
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

}  // namespace

int main(int argc, char** argv) {
  std::variant<Options, Refusal> read = ReadOptions(argc, argv);
  if (const Refusal* refusal = std::get_if<Refusal>(&read)) return Refuse(*refusal);
  const Options& options = std::get<Options>(read);
  if (options.help) {
    PrintHelp();
    return 0;
  }
  if (const std::optional<Refusal> refusal = CheckOptions(options)) return Refuse(*refusal);
  auto script = ReadScript(options.script);
  if (const Refusal* refusal = std::get_if<Refusal>(&script)) return Refuse(*refusal);
  return Run(options, std::get<std::vector<ScriptDriver::Command>>(script));
}
