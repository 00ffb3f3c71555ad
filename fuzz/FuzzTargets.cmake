# trailmaze_fuzz_target(NAME SOURCE LIBRARIES...): one fuzz target of fuzz/CMakeLists.txt.
#   TRAILMAZE_FUZZ on:  fuzz_NAME, a libFuzzer program; its name joins TRAILMAZE_FUZZ_TARGETS
#                       and the `fuzz_targets` target builds them all.
#   otherwise:          fuzz_replay_NAME, the same source with ReplayMain.cpp, and the CTest
#                       Fuzz.NAME.SavedInputsReplay running every file of corpus/NAME/.
if(TRAILMAZE_FUZZ AND NOT TARGET fuzz_targets)
  add_custom_target(fuzz_targets)
endif()
set(TRAILMAZE_FUZZ_TARGETS "" CACHE INTERNAL "fuzz target names")
# The sanitizers' settings of `make test`, so a replay under a plain `ctest` stops as it does.
set(TRAILMAZE_REPLAY_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

function(trailmaze_fuzz_target name source)
  set(libraries ${ARGN})
  if(TRAILMAZE_FUZZ)
    add_executable(fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    target_link_libraries(fuzz_${name} PRIVATE ${libraries})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
    trailmaze_warnings(fuzz_${name})
    add_dependencies(fuzz_targets fuzz_${name})
    set(TRAILMAZE_FUZZ_TARGETS ${TRAILMAZE_FUZZ_TARGETS} ${name} CACHE INTERNAL "fuzz target names")
  elseif(TRAILMAZE_TESTS)
    add_executable(fuzz_replay_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${source}
                   ${CMAKE_CURRENT_SOURCE_DIR}/ReplayMain.cpp)
    target_link_libraries(fuzz_replay_${name} PRIVATE ${libraries})
    target_include_directories(fuzz_replay_${name} PRIVATE ${CMAKE_SOURCE_DIR})
    trailmaze_warnings(fuzz_replay_${name})
    add_test(NAME Fuzz.${name}.SavedInputsReplay
             COMMAND fuzz_replay_${name} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    set_tests_properties(Fuzz.${name}.SavedInputsReplay PROPERTIES
      TIMEOUT 300 ENVIRONMENT "${TRAILMAZE_REPLAY_ENV}")
  endif()
endfunction()
