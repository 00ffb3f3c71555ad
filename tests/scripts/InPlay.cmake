# A player's run through the in-game screens, by script through the real input path: the drag
# tutorial's hand on level 1, restart with a piece on the board, the hint tutorial's free hint once per install, and the message of
# a completed world.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play name prefs script_text)  # sets out in the caller
  file(MAKE_DIRECTORY ${WORK}/${name})
  set(ENV{XDG_DATA_HOME} ${WORK}/${name})
  file(WRITE ${WORK}/${name}.jsonl "${script_text}")
  execute_process(COMMAND ${EXE} --headless --skip-startup --script ${WORK}/${name}.jsonl ${prefs}
    RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 240)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "${name}: the script failed with exit ${rc}:\n${stderr}")
  endif()
  string(REGEX MATCHALL "{\"frame\"[^\n]*\"saved\"[^\n]*" states "${stdout}")
  set(out "${states}" PARENT_SCOPE)
endfunction()

function(covered state result)  # how many cells of the fill are covered
  string(REGEX MATCH "\"fill\":(\\[[^a-z]*\\]),\"route\"" m "${state}")
  string(REGEX MATCHALL "[1-9]" ones "${CMAKE_MATCH_1}")
  list(LENGTH ones n)
  set(${result} ${n} PARENT_SCOPE)
endfunction()

set(play_level "{\"waitUntil\": {\"active\": \"Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton\"}}
{\"press\": \"Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton\"}
{\"wait\": {\"seconds\": 22}}
")

# Level 1: the drag tutorial's hand comes once the pieces have risen.
play(hand "" "\
{\"waitUntil\": {\"active\": \"Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton\"}}
{\"press\": \"Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton\"}
{\"waitUntil\": {\"active\": \"TutorialHand\", \"timeout\": 30}}
{\"state\": {}}
")

# Level 2 (2 x 4): the L piece dropped on its place at 0x2, then restart sends it home. The
# piece's middle lies over (468, 1026) on the 1080 x 1920 surface; it hangs 160 px over the finger.
play(restart "--pref;CurrentLevel0=2" "${play_level}\
{\"drag\": {\"from\": \"BlockGroupsManager/WaitPoint1/BlockGroup_1\", \"to\": [468, 866], \"seconds\": 0.4}}
{\"wait\": {\"frames\": 10}}
{\"state\": {}}
{\"press\": \"Canvas/ButtonsPanel/ButtonGroup2/RestartButton\"}
{\"wait\": {\"seconds\": 1}}
{\"state\": {}}
")
list(GET out 0 dropped)
list(GET out 1 restarted)
covered("${dropped}" before)
covered("${restarted}" after)
if(NOT before EQUAL 5 OR NOT after EQUAL 2)
  message(FATAL_ERROR "restart: wanted 5 covered cells with the piece down and 2 after restart, "
                      "got ${before} and ${after}:\n${dropped}\n${restarted}")
endif()

# Level 5: left alone past the reminder, the hint tutorial shows once and stores that it did.
play(tutorial "--pref;CurrentLevel0=5" "${play_level}\
{\"state\": {}}
{\"wait\": {\"seconds\": 40}}
{\"state\": {}}
")
list(GET out 0 early)
list(GET out 1 late)
if(early MATCHES "IsShowTutorialUsed" OR NOT late MATCHES "\"IsShowTutorialUsed\":1")
  message(FATAL_ERROR "the hint tutorial should show once the reminder came:\n${early}\n${late}")
endif()

# The last level saved and passed: Play says the world is completed.
play(completed "--pref;CurrentLevel0=38;--pref;WorldCompleted0=1" "\
{\"waitUntil\": {\"active\": \"Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton\"}}
{\"press\": \"Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton\"}
{\"wait\": {\"seconds\": 1}}
{\"state\": {}}
")
if(NOT out MATCHES "\"popups\":\\[\"This World Completed!\"\\]")
  message(FATAL_ERROR "Play on a completed world should show its message:\n${out}")
endif()
