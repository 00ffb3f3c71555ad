# Compiles through ccache where it is installed (scripts/install-deps.sh brings it), the browser
# build too, unless the build names a launcher of its own. ccache keys each object on the compiler, its flags and the
# preprocessed source, so an object is only reused for the same compile; without ccache the
# compiler runs as it is. TRAILMAZE_CCACHE=OFF turns it off.
#
# trailmaze_cache_with_pch(TARGET): the target's files force-include a precompiled header,
# which ccache only caches with the sloppiness below (otherwise it runs the compiler uncached).
# That is safe for these files: the header is included ahead of any #define of theirs, and no
# source of the game reads __DATE__, __TIME__ or __TIMESTAMP__.
option(TRAILMAZE_CCACHE "Compile through ccache where it is installed" ON)

if(TRAILMAZE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(TRAILMAZE_CCACHE_PROGRAM ccache NO_CACHE)  # looked for again at each configure
  if(TRAILMAZE_CCACHE_PROGRAM AND EMSCRIPTEN)
    # emcc hands each compile to its clang through the wrapper it is given, so ccache sees
    # (and is keyed on) the real compiler and every flag emcc adds.
    find_program(TRAILMAZE_ENV_PROGRAM env REQUIRED)
    set(launcher ${TRAILMAZE_ENV_PROGRAM} EM_COMPILER_WRAPPER=${TRAILMAZE_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  elseif(TRAILMAZE_CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER ${TRAILMAZE_CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${TRAILMAZE_CCACHE_PROGRAM})
  endif()
endif()

function(trailmaze_cache_with_pch target)
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(NOT launcher)
    return()
  endif()
  list(GET launcher -1 program)
  get_filename_component(program_name ${program} NAME)
  if(program_name STREQUAL "ccache")
    find_program(TRAILMAZE_ENV_PROGRAM env REQUIRED)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${TRAILMAZE_ENV_PROGRAM};CCACHE_SLOPPINESS=pch_defines,time_macros;${launcher}")
  endif()
endfunction()
