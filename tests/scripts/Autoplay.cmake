# Plays the first world from level 1 to "World Completed!" by real drags, then starts a second
# run at a seeded level 20. Every level must be solved and saved as the next one at once.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(ENV{XDG_DATA_HOME} ${WORK}/data)

execute_process(COMMAND ${EXE} --headless --autoplay
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "the autoplay failed with exit ${rc}:\n${err}\n${out}")
endif()

string(REGEX MATCHALL "{\"world\"[^\n]*" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL ${LEVELS})
  message(FATAL_ERROR "wanted ${LEVELS} levels played, got ${count}:\n${out}")
endif()
set(expected 1)
foreach(line IN LISTS lines)
  string(JSON level GET "${line}" level)
  string(JSON solved GET "${line}" solved)
  string(JSON saved GET "${line}" savedLevel)
  string(JSON world GET "${line}" world)
  if(NOT world EQUAL 0 OR NOT level EQUAL expected OR NOT solved STREQUAL "ON")
    message(FATAL_ERROR "wanted world 0 level ${expected} solved, got: ${line}")
  endif()
  # The world's last level saves nothing: the saved level stays there.
  math(EXPR next "${level} + 1")
  if(level EQUAL ${LEVELS})
    set(next ${LEVELS})
  endif()
  if(NOT saved EQUAL next)
    message(FATAL_ERROR "after level ${level} the saved level is ${saved}, wanted ${next}")
  endif()
  math(EXPR expected "${expected} + 1")
endforeach()
if(NOT out MATCHES "\"worldCompleted\":true")
  message(FATAL_ERROR "the run did not end on \"World Completed!\":\n${out}")
endif()

# A run seeded at level 20 starts there.
file(REMOVE_RECURSE ${WORK}/data)
execute_process(COMMAND ${EXE} --headless --autoplay --levels 1 --pref CurrentLevel0=20
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc STREQUAL "0" OR NOT out MATCHES "\"world\":0,\"level\":20,\"solved\":true")
  message(FATAL_ERROR "the run seeded at level 20 did not play level 20 (exit ${rc}):\n${err}\n${out}")
endif()
