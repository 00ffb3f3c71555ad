# Plays the first level from a script as a finger would: Play, one drag of the piece onto the
# board, then the state line shows the locked board, its full fill and the route; once the
# character has set off the next level is saved.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
# The piece waits at (504, 595) on the 1080 x 1920 surface; (540, 784) holds it, 160 px above
# the finger, over the board cells 1 to 4 of the first level's 1 x 6 board.
file(WRITE ${WORK}/level.jsonl "\
{\"waitUntil\": {\"active\": \"Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton\"}}
{\"state\": {}}
{\"press\": \"Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton\"}
{\"wait\": {\"seconds\": 16}}
{\"drag\": {\"from\": \"BlockGroupsManager/WaitPoint0/BlockGroup_0\", \"to\": [540, 784], \"seconds\": 0.3}}
{\"wait\": {\"frames\": 2}}
{\"state\": {}}
{\"waitUntil\": {\"active\": \"Canvas/LevelPopup/NextButton\", \"timeout\": 10}}
{\"state\": {}}
")
execute_process(COMMAND ${EXE} --headless --skip-startup --script ${WORK}/level.jsonl
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "the level script failed with exit ${rc}:\n${err}")
endif()
string(REGEX MATCHALL "{\"frame\"[^\n]*\"saved\"[^\n]*" states "${out}")
list(LENGTH states count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "wanted three state lines, got ${count}:\n${out}")
endif()
list(GET states 0 home)
list(GET states 1 solved)
list(GET states 2 moved)
# The home board is the 3 x 3 home level with its end at (0, 0); the level to play is the saved one.
string(JSON level GET "${home}" levelID)
string(JSON columns LENGTH "${home}" fill)
string(JSON corner GET "${home}" fill 0 0)
if(NOT level EQUAL 1 OR NOT columns EQUAL 3 OR NOT corner EQUAL 1)
  message(FATAL_ERROR "the home board should show under a saved level 1: ${home}")
endif()
string(JSON busy GET "${solved}" isGameBusy)
string(JSON steps LENGTH "${solved}" route)
string(JSON popups GET "${solved}" popups)
if(NOT busy STREQUAL "ON" OR NOT solved MATCHES "\"fill\":\\[\\[1,1,1,1,1,1\\]\\]"
   OR NOT steps EQUAL 5)
  message(FATAL_ERROR "one drag should solve level 1 and lock the board: ${solved}")
endif()
string(JSON saved GET "${moved}" saved CurrentLevel0)
string(JSON popups GET "${moved}" popups)
if(NOT saved EQUAL 2 OR NOT popups MATCHES "level")
  message(FATAL_ERROR "with the level popup up, level 2 should be saved: ${moved}")
endif()
