// The trailmaze executable: parses the options and runs the game in the chosen backend.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

struct Options {
  bool headless = false;
  int frames = 600;
  unsigned long long seed = 1;
  std::string scene;
  std::string screenshot;
};

void PrintHelp() {
  std::puts(
      "usage: trailmaze [options]\n"
      "  --headless          run without a window on the fixed 1/60 s clock\n"
      "  --frames N          frames to run headless (default 600)\n"
      "  --seed S            seed of the random source (default 1)\n"
      "  --scene NAME        start in the named scene\n"
      "  --screenshot FILE   save the last frame as a PNG (headless)\n"
      "  --help              show this text");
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
        std::fprintf(stderr, "trailmaze: %.*s needs a value\n", static_cast<int>(name.size()), name.data());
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
      if (!ParseInt(value(a), n) || n < 0) {
        std::fprintf(stderr, "trailmaze: --frames takes a count of frames\n");
        return 2;
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!ParseInt(value(a), n)) {
        std::fprintf(stderr, "trailmaze: --seed takes an integer\n");
        return 2;
      }
      o.seed = static_cast<unsigned long long>(n);
    } else if (a == "--scene") {
      o.scene = value(a);
    } else if (a == "--screenshot") {
      o.screenshot = value(a);
    } else {
      std::fprintf(stderr, "trailmaze: unknown option %s (see --help)\n", argv[i]);
      return 2;
    }
  }

  engine::Engine e;
  e.random().Seed(o.seed);
  if (!o.headless) {
    engine::Log::Info("trailmaze: no window backend yet; running headless");
  }
  for (int f = 0; f < o.frames; ++f) e.Frame(1.0f / 60.0f);
  return 0;
}
