# The browser build (emcmake cmake): Emscripten's own GL ES 3 (WebGL 2), OpenAL (Web Audio),
# html5.h and fetch stand in for SDL2, EGL, OpenAL Soft, SQLite and libcurl. The header-only
# libraries come from the same Debian packages as the desktop's.
#
# trailmaze_platform_sources(VAR) keeps in VAR only the engine sources of this build's
# platform: the browser's backends in the web build, SDL's, SQLite's and curl's elsewhere.

function(trailmaze_platform_sources var)
  set(files ${${var}})
  if(EMSCRIPTEN)
    list(FILTER files EXCLUDE REGEX
      "/engine/(platform/(DesktopPlatform|HeadlessPlatform|internal/Sdl[A-Za-z]*)|storage/SqliteStore|net/CurlTransport)\\.cpp$")
  else()
    list(FILTER files EXCLUDE REGEX
      "/engine/(platform/WebPlatform|storage/LocalStorageStore|net/WebFetchTransport)\\.cpp$")
  endif()
  set(${var} ${files} PARENT_SCOPE)
endfunction()

if(NOT EMSCRIPTEN)
  return()
endif()

# --- dependencies (included from Dependencies.cmake) ---
# Only the headers of nlohmann-json, glm and stb are taken, through links to their folders, so
# that no other header of the host's /usr/include comes in front of Emscripten's own.
set(TRAILMAZE_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${TRAILMAZE_WEB_HEADERS})
foreach(dir nlohmann glm stb)
  find_path(TRAILMAZE_HOST_${dir} ${dir} PATHS /usr/include NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  if(NOT EXISTS ${TRAILMAZE_WEB_HEADERS}/${dir})
    file(CREATE_LINK ${TRAILMAZE_HOST_${dir}}/${dir} ${TRAILMAZE_WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()

set(TRAILMAZE_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
    "TrueType font embedded into the build for all UI text")
set(TRAILMAZE_BOLD_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH
    "TrueType font embedded into the build for UI titles")

add_library(trailmaze_deps INTERFACE)
target_include_directories(trailmaze_deps SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/cmake/web
                           ${TRAILMAZE_WEB_HEADERS} ${TRAILMAZE_WEB_HEADERS}/stb)
target_compile_definitions(trailmaze_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
# Routines catch what a step throws, and the JSON reader reports through exceptions: thrown
# and caught as WebAssembly exceptions (Chrome 95, Firefox 100, Safari 15.2 and later), with no
# JavaScript trampoline around each call that may throw. The coroutine types come from
# <experimental/coroutine> (cmake/web/coroutine), which clang 14 calls deprecated; its
# coroutines hand over to each other by tail calls (WebAssembly's tail-call feature: Chrome
# 112, Firefox 121, Safari 18.2 and later). The page checks both before it downloads anything.
# GCC's own warning switches in pragmas are unknown to clang.
target_compile_options(trailmaze_deps INTERFACE -fwasm-exceptions -mtail-call
  -Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option)
target_link_options(trailmaze_deps INTERFACE -fwasm-exceptions -mtail-call)

# --- the page's program (called from CMakeLists.txt) ---
# The linker writes trailmaze.js and trailmaze.wasm into build/web/program; web/package.mjs then
# lays out the site in build/web/site: the page, the manifest, the icons and the service worker
# from web/, the program and its glue named by their content's hash, and a .br and .gz copy of
# every file that compresses. Only build/web/site is served.
function(trailmaze_web_app)
  file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
  add_executable(trailmaze ${web_sources} ${CMAKE_SOURCE_DIR}/app/game/GameState.cpp)
  target_link_libraries(trailmaze PRIVATE trailmaze_content)
  trailmaze_warnings(trailmaze)
  set(exported
      _main,_trailmaze_state,_trailmaze_pieces,_trailmaze_frame_times,_trailmaze_fetch,_trailmaze_fetch_result,_malloc,_free)
  target_link_options(trailmaze PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFETCH=1 -lopenal
    -sEXPORTED_FUNCTIONS=${exported} -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    -sEXIT_RUNTIME=0)
  set_target_properties(trailmaze PROPERTIES SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/program)
  find_program(TRAILMAZE_NODE NAMES node nodejs REQUIRED)
  file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  list(FILTER page_files EXCLUDE REGEX "/(serve|make-icon)\\.mjs$")
  set(site ${CMAKE_BINARY_DIR}/site)
  file(MAKE_DIRECTORY ${site})
  add_custom_command(OUTPUT ${site}/build.json
    COMMAND ${TRAILMAZE_NODE} ${CMAKE_SOURCE_DIR}/web/package.mjs --program ${CMAKE_BINARY_DIR}/program
            --page ${CMAKE_SOURCE_DIR}/web --out ${site}
    DEPENDS trailmaze ${page_files}
    COMMENT "Laying out the site in ${site}")
  add_custom_target(trailmaze_site ALL DEPENDS ${site}/build.json)
endfunction()
