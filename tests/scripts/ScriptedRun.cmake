# Plays the showcase from scripts, through the real input path: a press on the Play button
# clicks it once, a tap on the board clicks nothing, dumps show what the panel is made of,
# screenshots come out, and scripts the game cannot play end with one line and a non-zero exit.
file(MAKE_DIRECTORY ${WORK})

function(play script_text)  # sets rc, out, err in the caller
  file(WRITE ${WORK}/script.jsonl "${script_text}")
  execute_process(COMMAND ${EXE} --headless --scene showcase --script ${WORK}/script.jsonl ${ARGN}
    RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 120)
  set(rc "${code}" PARENT_SCOPE)
  set(out "${stdout}" PARENT_SCOPE)
  set(err "${stderr}" PARENT_SCOPE)
endfunction()

function(count_matches text pattern result)
  string(REGEX MATCHALL "${pattern}" found "${text}")
  list(LENGTH found n)
  set(${result} ${n} PARENT_SCOPE)
endfunction()

# The member `name` of the object at `path` in the dump line `line`, into `out_var`; "-" when
# the object has no such member.
function(member line path name out_var)
  string(JSON n LENGTH "${line}" objects)
  math(EXPR last "${n} - 1")
  set(value "-")
  foreach(i RANGE ${last})
    string(JSON p GET "${line}" objects ${i} path)
    if(p STREQUAL "${path}")
      string(JSON value ERROR_VARIABLE missing GET "${line}" objects ${i} ${name})
      if(missing)
        set(value "-")
      endif()
    endif()
  endforeach()
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

# The player's way through the showcase.
file(REMOVE ${WORK}/played.png)
play("# let the panel fade in, press Play, then tap the board above the panel
{\"wait\": {\"seconds\": 1}}
{\"press\": \"Canvas/Panel/PlayButton\"}
{\"dump\": \"Canvas/Panel/PlayButton\"}
{\"tap\": [540, 1300]}
{\"waitUntil\": {\"active\": \"Canvas/Panel\", \"timeout\": 1}}
{\"screenshot\": \"${WORK}/played.png\"}
")
count_matches("${err}" "Play pressed" presses)
if(NOT rc STREQUAL "0")
  message(SEND_ERROR "the showcase script failed with exit ${rc}:\n${err}")
elseif(NOT presses EQUAL 1)
  message(SEND_ERROR "Play was pressed ${presses} times, wanted once (the board tap is the game's):\n${err}")
elseif(NOT out MATCHES "\"path\":\"Canvas/Panel/PlayButton\",\"active\":true")
  message(SEND_ERROR "no dump of the active Play button in:\n${out}")
elseif(NOT EXISTS ${WORK}/played.png)
  message(SEND_ERROR "the script's screenshot was not written")
endif()

# Drags go through the real input path: a finger that goes down on Play and comes up on it
# clicks once; one that leaves the button, or starts beside it and ends on it, clicks nothing.
# A drag of 0.5 s takes its down frame, 30 frames of moves and its up frame. A dump shows where
# the camera shows a scene object, and a drag may start or end on one.
play("{\"wait\": {\"seconds\": 1}}
{\"dump\": \"Canvas/Panel/PlayButton\"}
{\"drag\": {\"from\": \"Canvas/Panel/PlayButton\", \"to\": [560, 190], \"seconds\": 0.5}}
{\"dump\": \"Canvas/Panel/PlayButton\"}
{\"drag\": {\"from\": \"Canvas/Panel/PlayButton\", \"to\": [540, 1500]}}
{\"drag\": {\"from\": [540, 1500], \"to\": \"Canvas/Panel/PlayButton\", \"finger\": 3}}
{\"drag\": {\"from\": \"LevelHolder/Cell 2,2\", \"to\": \"Piece\", \"seconds\": 0}}
{\"dump\": \"LevelHolder/Cell 2,2\"}
")
count_matches("${err}" "Play pressed" presses)
string(REGEX MATCHALL "\"frame\":[0-9]+" frames "${out}")
set(cell_pattern "\"path\":\"LevelHolder/Cell 2,2\",\"active\":true,\"position\":\\[[^]]*\\],")
string(APPEND cell_pattern "\"screenPoint\":\\[([0-9]+)[.0-9]*,([0-9]+)[.0-9]*\\]")
if(NOT rc STREQUAL "0")
  message(SEND_ERROR "the drag script failed with exit ${rc}:\n${err}")
elseif(NOT presses EQUAL 1)
  message(SEND_ERROR "the drags clicked Play ${presses} times, wanted once:\n${err}")
else()
  list(GET frames 0 before)
  list(GET frames 1 after)
  string(REGEX REPLACE ".*:" "" before "${before}")
  string(REGEX REPLACE ".*:" "" after "${after}")
  math(EXPR took "${after} - ${before}")
  if(NOT took EQUAL 32)
    message(SEND_ERROR "a drag of 0.5 s took ${took} frames, wanted 32 (down, 30 moves, up)")
  elseif(NOT out MATCHES "${cell_pattern}")
    message(SEND_ERROR "no screen point of the cell in:\n${out}")
  elseif(CMAKE_MATCH_1 GREATER 1080 OR CMAKE_MATCH_2 GREATER 1920 OR CMAKE_MATCH_2 LESS 100)
    message(SEND_ERROR "the cell is shown at ${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, off the board")
  endif()
endif()

# A dump shows what the panel is made of: mid-fade every element below the panel's alpha group
# has the group's alpha, the title its text, the images their colours, the filling bar its
# fill, and the button is interactable with its group letting it be; once the fade and the fill
# are done the same dump shows alpha 1 and the bar's full 0.7.
play("{\"wait\": {\"seconds\": 0.3}}
{\"dump\": \"Canvas/Panel\"}
{\"wait\": {\"seconds\": 2.5}}
{\"dump\": \"Canvas/Panel\"}
")
string(REGEX MATCHALL "{\"frame\"[^\n]*" dumps "${out}")
list(LENGTH dumps dump_count)
if(NOT rc STREQUAL "0" OR NOT dump_count EQUAL 2)
  message(SEND_ERROR "the dump script: exit ${rc}, ${dump_count} dumps, wanted 0 and 2:\n${err}")
else()
  list(GET dumps 0 fading)
  list(GET dumps 1 shown)
  member("${fading}" "Canvas/Panel" alpha panel_alpha)
  member("${fading}" "Canvas/Panel/Title" alpha title_alpha)
  member("${fading}" "Canvas/Panel/PlayButton/Label" alpha label_alpha)
  member("${fading}" "Canvas/Panel/Title" text title)
  member("${fading}" "Canvas/Panel" color panel_color)
  member("${fading}" "Canvas/Panel/ProgressBack/ProgressFill" fillAmount filling)
  member("${fading}" "Canvas/Panel/ProgressBack" fillAmount simple_fill)
  member("${fading}" "Canvas/Panel/PlayButton" interactable interactable)
  member("${fading}" "Canvas/Panel/PlayButton" groupsInteractable groups)
  member("${fading}" "Canvas/Panel/Title" interactable title_interactable)
  member("${shown}" "Canvas/Panel/PlayButton/Label" alpha shown_alpha)
  member("${shown}" "Canvas/Panel/ProgressBack/ProgressFill" fillAmount filled)
  string(JSON panel_opacity GET "${panel_color}" 3)
  if(NOT panel_alpha GREATER 0 OR NOT panel_alpha LESS 1)
    message(SEND_ERROR "mid-fade the panel's alpha should lie between 0 and 1: ${fading}")
  elseif(NOT title_alpha STREQUAL panel_alpha OR NOT label_alpha STREQUAL panel_alpha)
    message(SEND_ERROR "the panel's group alpha ${panel_alpha} should reach the title "
                       "(${title_alpha}) and the button's label (${label_alpha})")
  elseif(NOT title MATCHES "^Trail <color=#D9CA1C>Maze</color>")
    message(SEND_ERROR "the title's text is missing from the dump: ${title}")
  elseif(NOT panel_opacity EQUAL 0.92)
    message(SEND_ERROR "the panel image's colour should end in its 0.92 opacity: ${panel_color}")
  elseif(NOT filling GREATER 0 OR NOT filling LESS 0.7 OR NOT simple_fill STREQUAL "-")
    message(SEND_ERROR "the filled bar should show a part-way fill, the simple image none: "
                       "${filling}, ${simple_fill}")
  elseif(NOT interactable STREQUAL "ON" OR NOT groups STREQUAL "ON"
         OR NOT title_interactable STREQUAL "-")
    message(SEND_ERROR "the Play button should be interactable in an interactable group, and "
                       "a text says nothing of it: "
                       "${interactable}, ${groups}, ${title_interactable}")
  elseif(NOT shown_alpha EQUAL 1 OR NOT filled EQUAL 0.7)
    message(SEND_ERROR "once shown the label's alpha should be 1 and the bar full at 0.7: "
                       "${shown_alpha}, ${filled}")
  endif()
endif()

# Scripts it cannot play. Each case: the exit wanted | a piece of the line wanted | the script.
set(cases
  "2|script line 2: not JSON|{\"wait\": {\"frames\": 1}}\nwait a bit"
  "2|script line 1: unknown command|{\"jump\": [1, 2]}"
  "2|one command a line|{\"tap\": [1, 2], \"press\": \"Canvas\"}"
  "2|\"tap\" takes a point|{\"tap\": [1]}"
  "2|\"wait\" takes|{\"wait\": {\"frames\": -3}}"
  "2|\"waitUntil\" takes one of|{\"waitUntil\": {\"active\": \"A\", \"gone\": \"B\"}}"
  "2|without a zero byte|{\"screenshot\": \"shot\\u0000.png\"}"
  "1|no active object at \"Canvas/Nowhere\"|{\"press\": \"Canvas/Nowhere\"}"
  "1|no active object at \"Canvas/Nowhere\" to drag|{\"drag\": {\"from\": [1, 2], \"to\": \"Canvas/Nowhere\"}}"
  "2|\"drag\" takes|{\"drag\": {\"from\": [1, 2]}}"
  "2|\"drag\" takes|{\"drag\": {\"from\": [1, 2], \"to\": [3, 4], \"speed\": 2}}"
  "2|\"seconds\" of a drag|{\"drag\": {\"from\": [1, 2], \"to\": [3, 4], \"seconds\": -1}}"
  "1|could not save the screenshot /dev/full|{\"screenshot\": \"/dev/full\"}"
  "1|still waiting for \"Canvas/Nowhere\"|{\"waitUntil\": {\"exists\": \"Canvas/Nowhere\", \"timeout\": 0.2}}")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 want_rc)
  list(GET parts 1 want_text)
  list(GET parts 2 script)
  string(REPLACE "\\n" "\n" script "${script}")
  play("${script}\n")
  if(NOT rc STREQUAL want_rc)
    message(SEND_ERROR "script ${script}: exit ${rc}, wanted ${want_rc}\n${err}")
  elseif(NOT err MATCHES "${want_text}")
    message(SEND_ERROR "script ${script}: no line with ${want_text}:\n${err}")
  endif()
endforeach()

play("{\"wait\": {\"frames\": 1}}\n" --frames 10)
if(NOT rc STREQUAL "2" OR NOT err MATCHES "without --frames")
  message(SEND_ERROR "--script with --frames: exit ${rc}, wanted 2\n${err}")
endif()
