# The game online against the reference server, end to end: the server on a free port of
# 127.0.0.1 with a remote-configuration document, the game headless with a settings file
# pointing every service at it, a fresh install's start (consent, the loading bar waiting for
# the remote values) and the first level solved by a scripted drag; the run applied the
# server's values, and afterwards the server's database holds this run's device description,
# user hit, level seconds and the analytics events "Level" and "level_passed".
#   cmake -DEXE=trailmaze -DSERVER=trailmaze-server -DWORK=dir [-DSQLITE=sqlite3] -P Online.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/server)
# The operator's document: the second world opens at level 25 here.
file(WRITE ${WORK}/server/config.json "{\"unlockWorldValue\": \"0/25/200/50/500\"}\n")
set(ENV{XDG_DATA_HOME} ${WORK}/data)
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)  # no settings of the machine's user

include(${CMAKE_CURRENT_LIST_DIR}/ReferenceServer.cmake)
start_reference_server(server)
function(stop_server)
  stop_reference_server(${server_pid})
endfunction()
write_online_settings(${WORK}/settings.json ${server_url})
# Consent and its Continue (each after the curtain's fade), the loading bar, Play, the drag
# that solves the first level (as ScriptedLevel.cmake does), the level popup, then long enough
# for the analytics batch of ten seconds; the last batch also leaves at the end.
set(home "Canvas/HomePanel/BackgroundPanel")
file(WRITE ${WORK}/level.jsonl "\
{\"waitUntil\": {\"active\": \"Canvas/GDPR/MainPanel/YesButton\", \"timeout\": 5}}
{\"wait\": {\"seconds\": 0.7}}
{\"press\": \"Canvas/GDPR/MainPanel/YesButton\"}
{\"waitUntil\": {\"active\": \"Canvas/GDPR/YesPanel/CloseButton\", \"timeout\": 2}}
{\"wait\": {\"seconds\": 0.5}}
{\"press\": \"Canvas/GDPR/YesPanel/CloseButton\"}
{\"waitUntil\": {\"active\": \"${home}/Buttons/PlayButton\", \"timeout\": 15}}
{\"wait\": {\"seconds\": 4}}
{\"press\": \"${home}/Buttons/PlayButton\"}
{\"wait\": {\"seconds\": 16}}
{\"drag\": {\"from\": \"BlockGroupsManager/WaitPoint0/BlockGroup_0\", \"to\": [540, 784], \"seconds\": 0.3}}
{\"waitUntil\": {\"active\": \"Canvas/LevelPopup/NextButton\", \"timeout\": 10}}
{\"wait\": {\"seconds\": 11}}
{\"state\": {}}
")
execute_process(COMMAND ${EXE} --headless --settings ${WORK}/settings.json --script ${WORK}/level.jsonl
  RESULT_VARIABLE rc OUTPUT_VARIABLE game ERROR_VARIABLE err TIMEOUT 180)
stop_server()
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "the online level script failed with exit ${rc}:\n${err}")
endif()
string(REGEX MATCH "{\"frame\"[^\n]*\"saved\"[^\n]*" state "${game}")
string(JSON saved ERROR_VARIABLE fault GET "${state}" saved CurrentLevel0)
if(NOT saved EQUAL 2)
  message(FATAL_ERROR "the first level should have been solved and level 2 saved: ${state}")
endif()
# The loading bar applied the fetched document: its unlock value is the saved copy.
string(JSON unlock ERROR_VARIABLE fault GET "${state}" saved UnlockWorldValue1)
if(NOT unlock EQUAL 25)
  message(FATAL_ERROR "the server's remote values should have been applied: ${state}")
endif()

execute_process(COMMAND ${SERVER} stats --data ${WORK}/server --json
  RESULT_VARIABLE rc OUTPUT_VARIABLE stats ERROR_VARIABLE err)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "stats failed with exit ${rc}: ${err}")
endif()
message(STATUS "server stats: ${stats}")
foreach(check "reports user/systeminfo 1" "reports user/hit 1" "reports user/level/second 1"
              "events Level 1" "events level_passed 1")
  string(REPLACE " " ";" check "${check}")
  list(GET check 0 group)
  list(GET check 1 key)
  list(GET check 2 wanted)
  string(JSON got ERROR_VARIABLE fault GET "${stats}" ${group} ${key})
  if(NOT got STREQUAL wanted)
    message(FATAL_ERROR "the server should hold ${wanted} of ${group} ${key}, not '${got}': "
                        "${stats}")
  endif()
endforeach()
string(JSON users ERROR_VARIABLE fault GET "${stats}" users)
if(NOT users EQUAL 1)
  message(FATAL_ERROR "the user hit should have made one user: ${stats}")
endif()
# The solved level by its remote id: one solve, its seconds stored.
string(JSON level ERROR_VARIABLE fault GET "${stats}" levels 0 levelID)
string(JSON solves ERROR_VARIABLE fault GET "${stats}" levels 0 solves)
string(JSON seconds ERROR_VARIABLE fault GET "${stats}" levels 0 medianSeconds)
if(NOT level EQUAL 10035 OR NOT solves EQUAL 1 OR NOT seconds MATCHES "^[0-9]+(\\.[0-9]+)?$")
  message(FATAL_ERROR "the level's seconds should be stored under id 10035: ${stats}")
endif()

# What was stored, row by row, where the sqlite3 shell is at hand.
if(SQLITE)
  execute_process(COMMAND ${SQLITE} ${WORK}/server/server.sqlite
    "SELECT deviceModel, deviceType, length(deviceID) FROM device_descriptions"
    OUTPUT_VARIABLE device OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT device STREQUAL "Headless|Desktop|30")
    message(FATAL_ERROR "the device description should be this headless run's: '${device}'")
  endif()
  execute_process(COMMAND ${SQLITE} ${WORK}/server/server.sqlite
    "SELECT platform, version, lang FROM user_hits"
    OUTPUT_VARIABLE hit OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT hit STREQUAL "IPhonePlayer|1|English")
    message(FATAL_ERROR "the user hit should be this run's: '${hit}'")
  endif()
  execute_process(COMMAND ${SQLITE} ${WORK}/server/server.sqlite
    "SELECT name, params FROM events ORDER BY id"
    OUTPUT_VARIABLE events OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT events MATCHES "Level\\|{\"Second\":[0-9]+}\nlevel_passed\\|{}")
    message(FATAL_ERROR "the events should be Level with its seconds, then level_passed: '${events}'")
  endif()
endif()
