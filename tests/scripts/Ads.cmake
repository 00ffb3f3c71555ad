# The house adverts in play, by script through the real input path: the hint button's rewarded
# video watched to its end and collected shows the hint (and one closed early shows none), and
# level 4's Next brings an interstitial whose cross comes after 2 s and closes it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play name prefs script_text)  # sets out and err in the caller
  file(MAKE_DIRECTORY ${WORK}/${name})
  set(ENV{XDG_DATA_HOME} ${WORK}/${name})
  file(WRITE ${WORK}/${name}.jsonl "${script_text}")
  execute_process(COMMAND ${EXE} --headless --script ${WORK}/${name}.jsonl --pref result_gdpr=1
                          ${prefs}
    RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 240)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "${name}: the script failed with exit ${rc}:\n${stderr}")
  endif()
  set(out "${stdout}" PARENT_SCOPE)
  set(err "${stderr}" PARENT_SCOPE)
endfunction()

function(count_matches text pattern result)
  string(REGEX MATCHALL "${pattern}" found "${text}")
  list(LENGTH found n)
  set(${result} ${n} PARENT_SCOPE)
endfunction()

set(play_level "{\"waitUntil\": {\"active\": \"Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton\", \"timeout\": 30}}
{\"press\": \"Canvas/HomePanel/BackgroundPanel/Buttons/PlayButton\"}
{\"wait\": {\"seconds\": 22}}
")
set(hint_ghost "\"path\":\"BoardManager/LevelHolder/FakeBlockGroup_[0-9]\",\"active\":true")

# Level 3: the first video is closed by its cross after 2 s and pays nothing; the second is
# watched to its end and collected, and the hint ghost shows.
play(hint "--pref;CurrentLevel0=3" "${play_level}\
{\"press\": \"Canvas/ButtonsPanel/ButtonGroup1/HintButton\"}
{\"waitUntil\": {\"active\": \"HouseAds/Canvas/Rewarded\", \"timeout\": 2}}
{\"wait\": {\"seconds\": 2}}
{\"press\": \"HouseAds/Canvas/Rewarded/CloseButton\"}
{\"wait\": {\"seconds\": 2}}
{\"dump\": \"BoardManager/LevelHolder\"}
{\"press\": \"Canvas/ButtonsPanel/ButtonGroup1/HintButton\"}
{\"waitUntil\": {\"active\": \"HouseAds/Canvas/Rewarded\", \"timeout\": 2}}
{\"wait\": {\"seconds\": 2.5}}
{\"screenshot\": \"${WORK}/rewarded-mid.png\"}
{\"dump\": \"HouseAds/Canvas/Rewarded/Card\"}
{\"waitUntil\": {\"active\": \"HouseAds/Canvas/Rewarded/Card/CollectButton\", \"timeout\": 4}}
{\"press\": \"HouseAds/Canvas/Rewarded/Card/CollectButton\"}
{\"wait\": {\"seconds\": 1}}
{\"dump\": \"BoardManager/LevelHolder\"}
{\"screenshot\": \"${WORK}/hint.png\"}
")
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(GET lines 0 cancelled)
list(GET lines 1 midway)
list(GET lines 2 rewarded)
count_matches("${err}" "Velload: onRewardedVideoClosed :True" watched)
count_matches("${err}" "Velload: onRewardedVideoClosed :False" closed)
if(cancelled MATCHES "${hint_ghost}")
  message(FATAL_ERROR "a video closed early showed a hint:\n${cancelled}")
elseif(NOT midway MATCHES "\"text\":\"Reward in [23] s\"")
  message(FATAL_ERROR "the card should count down midway:\n${midway}")
elseif(NOT rewarded MATCHES "${hint_ghost}")
  message(FATAL_ERROR "the watched video showed no hint:\n${rewarded}")
elseif(NOT watched EQUAL 1 OR NOT closed EQUAL 1)
  message(FATAL_ERROR "wanted one video watched and one closed, got ${watched} and ${closed}:\n${err}")
endif()

# Level 4 solved by its two drops (the pieces hang 160 px over the finger), then Next: the
# interstitial shows, its cross only after 2 s, and closing it lets the next level come.
play(interstitial "--pref;CurrentLevel0=4" "${play_level}\
{\"drag\": {\"from\": \"BlockGroupsManager/WaitPoint0/BlockGroup_0\", \"to\": [576, 845], \"seconds\": 0.4}}
{\"wait\": {\"frames\": 10}}
{\"drag\": {\"from\": \"BlockGroupsManager/WaitPoint1/BlockGroup_1\", \"to\": [504, 927], \"seconds\": 0.4}}
{\"waitUntil\": {\"active\": \"Canvas/LevelPopup/NextButton\", \"timeout\": 10}}
{\"wait\": {\"seconds\": 1}}
{\"press\": \"Canvas/LevelPopup/NextButton\"}
{\"waitUntil\": {\"active\": \"HouseAds/Canvas/Interstitial\", \"timeout\": 1}}
{\"wait\": {\"seconds\": 1}}
{\"dump\": \"HouseAds/Canvas/Interstitial/CloseButton\"}
{\"waitUntil\": {\"active\": \"HouseAds/Canvas/Interstitial/CloseButton\", \"timeout\": 1.5}}
{\"screenshot\": \"${WORK}/interstitial.png\"}
{\"press\": \"HouseAds/Canvas/Interstitial/CloseButton\"}
{\"wait\": {\"seconds\": 12}}
{\"dump\": \"HouseAds/Canvas/Interstitial\"}
{\"state\": {}}
")
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(GET lines 0 early)
list(GET lines 1 after)
list(GET lines 2 state)
count_matches("${err}" "Velload: onInterstitialShown" shown)
if(NOT early MATCHES "\"path\":\"HouseAds/Canvas/Interstitial/CloseButton\",\"active\":false")
  message(FATAL_ERROR "the cross showed before 2 s:\n${early}")
elseif(NOT after MATCHES "\"path\":\"HouseAds/Canvas/Interstitial\",\"active\":false")
  message(FATAL_ERROR "the cross did not close the interstitial:\n${after}")
elseif(NOT shown EQUAL 1)
  message(FATAL_ERROR "wanted one interstitial shown, got ${shown}:\n${err}")
elseif(NOT state MATCHES "\"levelID\":5")
  message(FATAL_ERROR "the next level did not come after the interstitial:\n${state}")
endif()
