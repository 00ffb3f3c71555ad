# A player's first minutes from a fresh install, by script through the real input path: the
# consent screen answered Yes, the loading bar, the first world's home, Play, the first level
# solved by a drag, Next, the in-game home button, the arrow to the next world (locked) through
# the curtain and back, and one purchase in the clothes shop. A second run on the same store
# asks nothing, opens the loading bar, and resumes the saved level wearing what was bought.
# The first levels pay no gold, so the first run starts with 30 gold seeded.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(ENV{XDG_DATA_HOME} ${WORK}/data)

function(play name prefs script_text)  # sets out (stdout) in the caller
  file(WRITE ${WORK}/${name}.jsonl "${script_text}")
  execute_process(COMMAND ${EXE} --headless --script ${WORK}/${name}.jsonl ${prefs}
    RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 240)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "${name}: the script failed with exit ${rc}:\n${stderr}")
  endif()
  set(out "${stdout}" PARENT_SCOPE)
endfunction()

# The n-th state line of `text` into `result`.
function(state_line text n result)
  string(REGEX MATCHALL "{\"frame\"[^\n]*\"saved\"[^\n]*" states "${text}")
  list(LENGTH states count)
  if(n GREATER_EQUAL count)
    message(FATAL_ERROR "wanted a state line ${n}, got ${count}:\n${text}")
  endif()
  list(GET states ${n} line)
  set(${result} "${line}" PARENT_SCOPE)
endfunction()

# A key of a state line, "saved.GoldCount" for one inside another, against the value wanted.
function(expect line key want)
  string(REPLACE "." ";" path "${key}")
  string(JSON got ERROR_VARIABLE fault GET "${line}" ${path})
  if(NOT "${got}" STREQUAL "${want}")
    message(FATAL_ERROR "wanted ${key} = ${want}, got ${got}: ${line}")
  endif()
endfunction()

set(home "Canvas/HomePanel/BackgroundPanel")
set(shop "Canvas/PlayerCustomizer/CustomizerPanel")
# The curtain takes touches while it fades in: each scene's first press waits it out.
play(first "--pref;GoldCount=30" "\
{\"state\": {}}
{\"wait\": {\"frames\": 1}}
{\"state\": {}}
{\"waitUntil\": {\"active\": \"Canvas/GDPR/MainPanel/YesButton\", \"timeout\": 5}}
{\"wait\": {\"seconds\": 0.7}}
{\"press\": \"Canvas/GDPR/MainPanel/YesButton\"}
{\"waitUntil\": {\"active\": \"Canvas/GDPR/YesPanel/CloseButton\", \"timeout\": 2}}
{\"wait\": {\"seconds\": 0.5}}
{\"press\": \"Canvas/GDPR/YesPanel/CloseButton\"}
{\"wait\": {\"frames\": 2}}
{\"state\": {}}
{\"waitUntil\": {\"active\": \"${home}/Buttons/PlayButton\", \"timeout\": 10}}
{\"state\": {}}
{\"wait\": {\"seconds\": 4}}
{\"press\": \"${home}/Buttons/PlayButton\"}
{\"wait\": {\"seconds\": 16}}
{\"drag\": {\"from\": \"BlockGroupsManager/WaitPoint0/BlockGroup_0\", \"to\": [540, 784], \"seconds\": 0.3}}
{\"waitUntil\": {\"active\": \"Canvas/LevelPopup/NextButton\", \"timeout\": 10}}
{\"state\": {}}
{\"wait\": {\"seconds\": 1}}
{\"press\": \"Canvas/LevelPopup/NextButton\"}
{\"wait\": {\"seconds\": 6}}
{\"waitUntil\": {\"active\": \"Canvas/ButtonsPanel/ButtonGroup2/HomeButton\", \"timeout\": 15}}
{\"wait\": {\"seconds\": 1}}
{\"press\": \"Canvas/ButtonsPanel/ButtonGroup2/HomeButton\"}
{\"waitUntil\": {\"active\": \"${home}/WorldChangeButtons/NextWorldButton\", \"timeout\": 3}}
{\"wait\": {\"seconds\": 1}}
{\"press\": \"${home}/WorldChangeButtons/NextWorldButton\"}
{\"wait\": {\"seconds\": 0.25}}
{\"state\": {}}
{\"waitUntil\": {\"active\": \"${home}/Buttons/LockedButton\", \"timeout\": 5}}
{\"wait\": {\"seconds\": 4}}
{\"state\": {}}
{\"press\": \"${home}/WorldChangeButtons/PreviousWorldButton\"}
{\"waitUntil\": {\"active\": \"${home}/Buttons/PlayButton\", \"timeout\": 5}}
{\"wait\": {\"seconds\": 4}}
{\"press\": \"${home}/Buttons/SubButtons/CustomizeButton\"}
{\"waitUntil\": {\"active\": \"${shop}/TouchArea\", \"timeout\": 3}}
{\"wait\": {\"seconds\": 1}}
{\"press\": \"${shop}/Sheet/Panel0/Scroll/Content/Card1/BuyButton\"}
{\"wait\": {\"frames\": 5}}
{\"press\": \"${shop}/CloseButton\"}
{\"wait\": {\"seconds\": 1}}
{\"state\": {}}
")
# 0 and 1: the start-up scene, then the consent screen; nothing is stored before the answer.
state_line("${out}" 0 s)
expect("${s}" scene "loading")
state_line("${out}" 1 s)
expect("${s}" scene "GDPR")
string(FIND "${s}" "result_gdpr" asked_early)
if(NOT asked_early EQUAL -1)
  message(FATAL_ERROR "the consent answer was stored before it was given: ${s}")
endif()
# 2: Yes stored, on to the loading bar; 3: the first world of the remote order, at level 1.
state_line("${out}" 2 s)
expect("${s}" scene "VelloadDemo")
expect("${s}" saved.result_gdpr 1)
expect("${s}" saved.result_gdpr_sdk 1)
state_line("${out}" 3 s)
expect("${s}" scene "WaterScene")
expect("${s}" worldOrderIndex 0)
expect("${s}" levelID 1)
# 4: the first level solved: its route found, the next level saved.
state_line("${out}" 4 s)
string(JSON route_length LENGTH "${s}" route)
if(route_length EQUAL 0)
  message(FATAL_ERROR "the drag should have solved the first level: ${s}")
endif()
expect("${s}" saved.CurrentLevel0 2)
# 5: the arrow's change is under way, the world still the first; 6: the next world, locked.
state_line("${out}" 5 s)
expect("${s}" scene "WaterScene")
state_line("${out}" 6 s)
expect("${s}" scene "ForestScene")
expect("${s}" worldOrderIndex 1)
# 7: back in the first world with the hoodie (25 of the 30 gold) bought and worn.
state_line("${out}" 7 s)
expect("${s}" scene "WaterScene")
expect("${s}" worldOrderIndex 0)
expect("${s}" gold 5)
expect("${s}" saved.PlayerClothes_CustomizerType_0 1)
expect("${s}" saved.PlayerClothes_CustomizerType_0_1 0)

# The second run on the same store: no question, the loading bar, the saved level resumed.
play(second "" "\
{\"state\": {}}
{\"wait\": {\"frames\": 1}}
{\"state\": {}}
{\"waitUntil\": {\"active\": \"${home}/Buttons/PlayButton\", \"timeout\": 10}}
{\"wait\": {\"seconds\": 4}}
{\"dump\": \"${home}/Buttons/PlayButton/Label\"}
{\"dump\": \"BoardManager/LevelHolder/Player/Customizer/UpperBody/Body\"}
{\"press\": \"${home}/Buttons/PlayButton\"}
{\"wait\": {\"seconds\": 16}}
{\"state\": {}}
")
state_line("${out}" 0 s)
expect("${s}" scene "loading")
state_line("${out}" 1 s)
expect("${s}" scene "VelloadDemo")
set(hoodie "BoardManager/LevelHolder/Player/Customizer/UpperBody/Body")
foreach(want "\"text\":\"LEVEL 2\"" "\"path\":\"${hoodie}\",\"active\":true")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "second run: wanted ${want} in:\n${out}")
  endif()
endforeach()
# Level 2 is the 2 x 4 board of the built-in text.
state_line("${out}" 2 s)
expect("${s}" levelID 2)
string(JSON columns LENGTH "${s}" fill)
string(JSON rows LENGTH "${s}" fill 0)
if(NOT columns EQUAL 2 OR NOT rows EQUAL 4)
  message(FATAL_ERROR "the second run should play level 2's 2 x 4 board: ${s}")
endif()
