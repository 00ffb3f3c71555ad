# Runs the game with option values it cannot use: each must end at once with a non-zero exit
# and one line saying what was wrong, never run on with a value it made up.
# Each case: the exit wanted | a piece of the line wanted | the options, split by "|".
set(cases
  "2|needs a value|--frames"
  "2|--frames takes a count|--frames|-1"
  "2|--frames takes a count|--frames|12x"
  "2|--frames takes a count|--frames|3000000000"
  "2|--frames takes a count|--frames|99999999999"
  "2|--seed takes an integer|--seed|abc"
  "2|--seed takes an integer|--seed|-1"
  "2|--seed takes an integer|--seed|18446744073709551616"
  "2|unknown option|--fast"
  "2|--pref takes KEY=VALUE|--pref|CurrentLevel0"
  "2|--pref takes KEY=VALUE|--pref|=5"
  "2|does not fit 32 bits|--pref|GoldCount=2147483648"
  "2|--size takes WIDTHxHEIGHT|--size|1280"
  "2|--size takes WIDTHxHEIGHT|--size|1280x"
  "2|--size takes WIDTHxHEIGHT|--size|0x800"
  "2|--size takes WIDTHxHEIGHT|--size|1280x-800"
  "2|--size takes WIDTHxHEIGHT|--size|20000x800"
  "2|--draw takes a count|--draw|-1"
  "2|--draw takes a count|--draw|often"
  "2|--levels takes a count|--autoplay|--levels|0"
  "2|--levels counts the levels of an --autoplay run|--levels|3"
  "2|--autoplay plays headless|--autoplay|--frames|5"
  "2|--script runs headless|--script|-|--frames|5"
  "2|cannot read the script|--script|${WORK}/no-such-script.jsonl"
  "2|no scene named \"nowhere\"|--scene|nowhere"
  "2|--skip-startup starts in the first world|--skip-startup|--scene|showcase"
  "1|could not open|--frames|2|--screenshot|${WORK}/no-such-folder/shot.png"
  "1|could not write all of /dev/full|--frames|2|--screenshot|/dev/full"
  "1|nothing was drawn|--frames|0|--screenshot|${WORK}/never-drawn.png")
file(MAKE_DIRECTORY ${WORK})
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 want_rc)
  list(GET parts 1 want_text)
  list(SUBLIST parts 2 -1 args)
  execute_process(COMMAND ${EXE} --headless ${args}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 30)
  if(NOT rc STREQUAL want_rc)
    message(SEND_ERROR "trailmaze --headless ${args}: exit ${rc}, wanted ${want_rc}\n${err}")
  elseif(NOT "${err}" MATCHES "${want_text}")
    message(SEND_ERROR "trailmaze --headless ${args}: no line with \"${want_text}\":\n${err}")
  endif()
endforeach()
# An empty value is one argument of its own, which a CMake list cannot carry.
execute_process(COMMAND ${EXE} --headless --frames 1 --screenshot ""
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 30)
if(NOT rc STREQUAL "2" OR NOT "${err}" MATCHES "--screenshot needs a file")
  message(SEND_ERROR "trailmaze --headless --screenshot \"\": exit ${rc}, wanted 2\n${err}")
endif()
# The window draws every frame: --draw is a headless run's choice only.
execute_process(COMMAND ${EXE} --draw 2 --frames 1
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 30)
if(NOT rc STREQUAL "2" OR NOT "${err}" MATCHES "the window draws every frame")
  message(SEND_ERROR "trailmaze --draw 2 without --headless: exit ${rc}, wanted 2\n${err}")
endif()
if(EXISTS ${WORK}/never-drawn.png)
  message(SEND_ERROR "a frame that was never drawn was saved as ${WORK}/never-drawn.png")
endif()
