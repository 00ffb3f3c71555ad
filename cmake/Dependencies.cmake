# Finds the Debian packages the game builds on and gathers them in one interface target.
# The browser build has its own set (cmake/Web.cmake).
if(EMSCRIPTEN)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(OpenAL REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)

find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)

# The UI's two faces, both from Debian's fonts-dejavu-core: DejaVu Sans for text, its bold for
# titles. Either can be pointed elsewhere; a face that is not there stops the configure with
# what to install.
set(TRAILMAZE_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
    "TrueType font embedded into the build for all UI text")
set(TRAILMAZE_BOLD_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH
    "TrueType font embedded into the build for UI titles")
foreach(face TRAILMAZE_FONT_FILE TRAILMAZE_BOLD_FONT_FILE)
  if(NOT EXISTS "${${face}}")
    message(FATAL_ERROR "${face}: no font at '${${face}}'. Install fonts-dejavu-core "
                        "(scripts/install-deps.sh) or set -D${face}=PATH to a TrueType font.")
  endif()
endforeach()

add_library(trailmaze_deps INTERFACE)
target_include_directories(trailmaze_deps SYSTEM INTERFACE ${STB_INCLUDE_DIR} ${OPENAL_INCLUDE_DIR})
target_link_libraries(trailmaze_deps INTERFACE
  PkgConfig::SDL2 PkgConfig::GLES SQLite::SQLite3 CURL::libcurl
  nlohmann_json::nlohmann_json glm::glm ${OPENAL_LIBRARY} Threads::Threads)
target_compile_definitions(trailmaze_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
