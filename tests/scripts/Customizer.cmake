# The clothes shop by script through the real input path: the home screen's button opens it, a
# finger's drag over the turn area turns the character, a tap on a card's price buys it with
# gold, and the next run wears it and knows it is bought.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(ENV{XDG_DATA_HOME} ${WORK}/data)

function(play name prefs script_text)  # sets out (stdout) in the caller
  file(WRITE ${WORK}/${name}.jsonl "${script_text}")
  execute_process(COMMAND ${EXE} --headless --skip-startup --script ${WORK}/${name}.jsonl ${prefs}
    RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 240)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "${name}: the script failed with exit ${rc}:\n${stderr}")
  endif()
  set(out "${stdout}" PARENT_SCOPE)
endfunction()

# The screen x of an attachment point in the n-th dump of `text`.
function(screen_x text n path result)
  string(REGEX MATCHALL "{\"frame\"[^\n]*\"objects\"[^\n]*" dumps "${text}")
  list(GET dumps ${n} dump)
  string(REGEX MATCH "\"path\":\"${path}\"[^}]*\"screenPoint\":\\[([-0-9.e]+)," m "${dump}")
  if(NOT m)
    message(FATAL_ERROR "no ${path} in dump ${n}:\n${dump}")
  endif()
  set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

set(shop "Canvas/PlayerCustomizer/CustomizerPanel")
set(player "BoardManager/LevelHolder/Player/Customizer")
set(look "{\"dump\": \"${player}/Hair\"}
{\"dump\": \"${player}/Mask\"}
")
# 30 gold buys the hoodie (25). The finger goes 102 px left: 12 to begin the drag, 90 of turn.
play(first "--pref;GoldCount=30" "\
{\"waitUntil\": {\"active\": \"Canvas/HomePanel/BackgroundPanel/Buttons/SubButtons/CustomizeButton\"}}
{\"wait\": {\"seconds\": 3}}
{\"press\": \"Canvas/HomePanel/BackgroundPanel/Buttons/SubButtons/CustomizeButton\"}
{\"waitUntil\": {\"active\": \"${shop}/TouchArea\"}}
{\"wait\": {\"seconds\": 1}}
${look}\
{\"drag\": {\"from\": [700, 1300], \"to\": [598, 1300], \"seconds\": 0.5}}
{\"wait\": {\"frames\": 5}}
${look}\
{\"press\": \"${shop}/Sheet/Panel0/Scroll/Content/Card1/BuyButton\"}
{\"wait\": {\"frames\": 5}}
{\"press\": \"${shop}/CloseButton\"}
{\"wait\": {\"seconds\": 1}}
{\"dump\": \"${player}/UpperBody/Body\"}
{\"state\": {}}
")
# Facing the viewer the face's point is in front of the head's middle; a quarter turn puts it
# to the side, about 0.145 units (some 50 px at the shop's close framing) away.
screen_x("${out}" 0 "${player}/Hair" head0)
screen_x("${out}" 1 "${player}/Mask" face0)
screen_x("${out}" 2 "${player}/Hair" head1)
screen_x("${out}" 3 "${player}/Mask" face1)
string(REGEX REPLACE "\\..*" "" fb "${face0}")
string(REGEX REPLACE "\\..*" "" hb "${head0}")
string(REGEX REPLACE "\\..*" "" fa "${face1}")
string(REGEX REPLACE "\\..*" "" ha "${head1}")
math(EXPR before "${fb} - ${hb}")
math(EXPR after "${fa} - ${ha}")
message(STATUS "the face's point from the head's middle: ${before} px before the drag, ${after} px after")
if(before LESS -8 OR before GREATER 8)
  message(FATAL_ERROR "the opened shop should show the face straight on: face ${face0}, head ${head0}")
endif()
if(after GREATER -30 AND after LESS 30)
  message(FATAL_ERROR "the drag did not turn the character a quarter: face ${face1}, head ${head1}")
endif()
foreach(want "\"GoldCount\":5" "\"PlayerClothes_CustomizerType_0\":1"
             "\"PlayerClothes_CustomizerType_0_1\":0" "\"path\":\"${player}/UpperBody/Body\"")
  string(FIND "${out}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "first run: wanted ${want} in:\n${out}")
  endif()
endforeach()

# The next run on the same store: the hoodie is on from the start and its card owned.
play(second "" "\
{\"wait\": {\"seconds\": 1}}
{\"dump\": \"${player}/UpperBody/Body\"}
{\"wait\": {\"seconds\": 2}}
{\"press\": \"Canvas/HomePanel/BackgroundPanel/Buttons/SubButtons/CustomizeButton\"}
{\"waitUntil\": {\"active\": \"${shop}/TouchArea\"}}
{\"dump\": \"${shop}/Sheet/Panel0/Scroll/Content/Card1\"}
{\"state\": {}}
")
string(FIND "${out}" "\"path\":\"${player}/UpperBody/Body\"" worn)
string(FIND "${out}" "Card1/BuyButton\",\"active\":false" price)
string(FIND "${out}" "\"GoldCount\":5" gold)
if(worn EQUAL -1 OR price EQUAL -1 OR gold EQUAL -1)
  message(FATAL_ERROR "second run: wanted the hoodie worn, its card without a price and 5 gold:\n${out}")
endif()
