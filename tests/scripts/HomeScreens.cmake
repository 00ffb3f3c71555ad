# A player's run through the home screens, by script through the real input path: Play shows
# the saved level, the sound switch is stored and kept for the next run, the arrows go round
# the world order both ways through the curtain, a locked world tells what opens it, the last
# world is coming soon, the hidden triggers answer the tenth tap like a finger's, the second
# world opens at its threshold, and its one level is played until it has been passed.
# The unlock copies are seeded as the configuration writes them (the built-in order: Forest,
# Water, Swamp, Underworld, Lava; the second world opens at level 20).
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
  string(REGEX MATCHALL "{\"frame\"[^\n]*" lines "${stdout}")
  set(out "${lines}" PARENT_SCOPE)
endfunction()

# The JSON member `name` of the object at `path` in the dump line `line`, into `out_var`; "-"
# when the dump has no such object or member.
function(member line path name out_var)
  set(value "-")
  string(JSON n ERROR_VARIABLE no_objects LENGTH "${line}" objects)
  if(NOT no_objects)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON p GET "${line}" objects ${i} path)
      if(p STREQUAL "${path}")
        string(JSON value ERROR_VARIABLE missing GET "${line}" objects ${i} ${name})
        if(missing)
          set(value "-")
        endif()
        break()
      endif()
    endforeach()
  endif()
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

function(expect what actual wanted)
  if(NOT "${actual}" STREQUAL "${wanted}")
    message(FATAL_ERROR "${what}: wanted \"${wanted}\", got \"${actual}\"")
  endif()
endfunction()

set(panel "Canvas/HomePanel/BackgroundPanel")
set(buttons "${panel}/Buttons")
set(next "{\"press\": \"${panel}/WorldChangeButtons/NextWorldButton\"}
{\"wait\": {\"seconds\": 2}}
")
set(previous "{\"press\": \"${panel}/WorldChangeButtons/PreviousWorldButton\"}
{\"wait\": {\"seconds\": 2}}
")
set(seed "--pref;UnlockWorldType1=s:l;--pref;UnlockWorldValue1=20")
set(show "{\"dump\": \"${buttons}\"}
{\"state\": {}}
")

# One run: the first world's home, the sound off, the locked second world and its popup, on
# round the order to the first world, back past its start, then the hidden triggers.
set(taps "")
foreach(i RANGE 1 10)
  string(APPEND taps "{\"press\": \"${panel}/TestPanelTrigger\"}\n")
endforeach()
set(scene_taps "")
foreach(i RANGE 1 9)
  string(APPEND scene_taps "{\"press\": \"${panel}/TestSceneTrigger\"}\n")
endforeach()
play(round "${seed};--pref;CurrentLevel0=19" "\
{\"waitUntil\": {\"active\": \"${buttons}/PlayButton\"}}
{\"wait\": {\"seconds\": 1}}
${show}\
{\"press\": \"${buttons}/SubButtons/SoundButton\"}
${show}\
${next}${show}\
{\"press\": \"${buttons}/LockedButton\"}
{\"dump\": \"Canvas/LockedPopup/Holder/UnlockText\"}
{\"press\": \"Canvas/LockedPopup/Holder/OKButton\"}
{\"dump\": \"Canvas/LockedPopup\"}
${next}${next}${next}${show}\
${next}${show}\
${previous}${show}\
${previous}${previous}${show}\
${taps}\
{\"dump\": \"Canvas/ButtonsPanel/TestButtons\"}
${scene_taps}\
{\"wait\": {\"frames\": 5}}
{\"state\": {}}
{\"press\": \"${panel}/TestSceneTrigger\"}
{\"wait\": {\"seconds\": 1}}
{\"state\": {}}
")
list(GET out 0 home_dump)
list(GET out 1 home_state)
list(GET out 2 muted_dump)
list(GET out 3 muted_state)
member("${home_dump}" "${buttons}/PlayButton/Label" text label)
expect("the first world's Play" "${label}" "LEVEL 19")
member("${home_dump}" "${buttons}/SubButtons/SoundButton/On" active on)
member("${muted_dump}" "${buttons}/SubButtons/SoundButton/On" active on_after)
member("${muted_dump}" "${buttons}/SubButtons/SoundButton/Off" active off_after)
expect("sound on, then off" "${on};${on_after};${off_after}" "ON;OFF;ON")
string(JSON muted GET "${muted_state}" saved soundStatus)
expect("the stored sound" "${muted}" "0")

# Each stop of the round: the scene, the order index and the button set it shows.
function(stop line wanted_scene wanted_index wanted_set)
  list(GET out ${line} dump)
  math(EXPR s "${line} + 1")
  list(GET out ${s} state)
  string(JSON scene GET "${state}" scene)
  string(JSON index GET "${state}" worldOrderIndex)
  set(shown "")
  foreach(set PlayButton LockedButton ComingSoonButton)
    member("${dump}" "${buttons}/${set}" active a)
    if(a STREQUAL "ON")
      list(APPEND shown ${set})
    endif()
  endforeach()
  expect("stop ${line}" "${scene} ${index} ${shown}" "${wanted_scene} ${wanted_index} ${wanted_set}")
endfunction()
stop(4 WaterScene 1 LockedButton)
list(GET out 6 unlock)
member("${unlock}" "Canvas/LockedPopup/Holder/UnlockText" text unlock_text)
expect("the locked world's popup" "${unlock_text}"
       "COMPLETE <color=#D9CA1C>LEVEL 20</color> TO UNLOCK NEW WORLD")
list(GET out 7 closed)
member("${closed}" "Canvas/LockedPopup" active closed_active)
expect("the popup after OK" "${closed_active}" "OFF")
stop(8 LavaScene 4 ComingSoonButton)
stop(10 ForestScene 0 PlayButton)
stop(12 LavaScene 4 ComingSoonButton)
stop(14 SwampScene 2 LockedButton)
list(GET out 16 test_buttons)
member("${test_buttons}" "Canvas/ButtonsPanel/TestButtons" active test_active)
expect("ten taps on the test button's trigger" "${test_active}" "ON")
list(GET out 17 nine)
list(GET out 18 ten)
string(JSON nine_scene GET "${nine}" scene)
string(JSON ten_scene GET "${ten}" scene)
string(JSON ten_index GET "${ten}" worldOrderIndex)
expect("nine and ten taps on the test world's trigger" "${nine_scene};${ten_scene};${ten_index}"
       "SwampScene;TestScene;5")

# The next run on the same saved state: the sound stays off; the first world at level 20
# opens the second, whose one level Play starts.
set(second_run "${seed};--pref;CurrentLevel0=20")
set(to_second "{\"waitUntil\": {\"active\": \"${buttons}/PlayButton\"}}
${next}\
{\"waitUntil\": {\"active\": \"${buttons}/PlayButton\"}}
{\"wait\": {\"seconds\": 1}}
${show}\
{\"press\": \"${buttons}/PlayButton\"}
{\"wait\": {\"seconds\": 8}}
{\"state\": {}}
")
file(COPY ${WORK}/round/ DESTINATION ${WORK}/again)
play(again "${second_run}" "${to_second}")
list(GET out 0 open_dump)
list(GET out 1 open_state)
list(GET out 2 playing)
member("${open_dump}" "${buttons}/PlayButton/Label" text second_label)
member("${open_dump}" "${buttons}/SubButtons/SoundButton/Off" active still_off)
string(JSON second_scene GET "${open_state}" scene)
expect("the second world, open" "${second_scene};${second_label};${still_off}"
       "WaterScene;LEVEL 1;ON")
string(JSON level GET "${playing}" levelID)
string(JSON popups GET "${playing}" popups)
expect("Play in the second world" "${level};${popups}" "1;[]")

# Once that level has been passed, Play says the world is completed.
play(passed "${second_run};--pref;WorldCompleted1=1" "${to_second}")
list(GET out 2 refused)
string(JSON level GET "${refused}" levelID)
string(JSON popups GET "${refused}" popups)
string(REGEX REPLACE "[ \n]" "" popups "${popups}")
expect("Play in a completed world" "${popups}" "[\"ThisWorldCompleted!\"]")
