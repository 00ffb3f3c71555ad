#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  ccache             # every build compiles through it (cmake/CompilerCache.cmake)
  lld                # links the test executables (CMakeLists.txt)
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev nlohmann-json3-dev libstb-dev
  libopenal-dev libcurl4-openssl-dev libsqlite3-dev
  libcpp-httplib-dev  # trailmaze-server, the reference server, and its tests
  libpq-dev postgresql  # the server's PostgreSQL store; its tests start a throwaway cluster
  nginx              # the tests run deploy/nginx/trailmaze.conf in front of the server
  fonts-dejavu-core  # DejaVuSans.ttf and DejaVuSans-Bold.ttf, embedded into the build
  fonttools          # pyftsubset cuts both to the characters the game shows
  emscripten         # the browser build (make web); brings node for its optimiser
  chromium           # the browser test plays that build in it, headless
)
# `make fuzz` asks for clang's libFuzzer as well (install-deps.sh fuzz).
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
# The browser test's driver comes from npm (tests/web/package-lock.json); a node without npm
# gets Debian's.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The build embeds both UI faces; a package that is installed but lost a file is put back.
reinstall=()
for font in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
            /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf; do
  if [ ! -f "$font" ] && [[ ! " ${missing[*]} " == *" fonts-dejavu-core "* ]]; then
    reinstall=(fonts-dejavu-core)
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ ${#reinstall[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]} ${reinstall[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if [ ${#reinstall[@]} -gt 0 ]; then
  $sudo apt-get install -y -q --no-install-recommends --reinstall "${reinstall[@]}"
fi
