# The shipped level pack served by the reference server as the remote configuration's
# "remoteLeveltext", played through the start-up by the autoplay: the last two levels of the
# first world (99 and 100, which only the pack has) and of the second (59 and 60), each world
# to "World Completed!", and the second world's first new level. The whole pack played end to end is a release-build run (README).
#   cmake -DEXE=trailmaze -DSERVER=trailmaze-server -DPACK=pack.json -DWORK=dir -P PackOnline.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/server)
file(READ ${PACK} pack)
string(REPLACE "\\" "\\\\" pack "${pack}")
string(REPLACE "\"" "\\\"" pack "${pack}")
string(REPLACE "\n" "\\n" pack "${pack}")
file(WRITE ${WORK}/server/config.json "{\"remoteLeveltext\": \"${pack}\"}\n")
set(ENV{XDG_DATA_HOME} ${WORK}/data)
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)

include(${CMAKE_CURRENT_LIST_DIR}/ReferenceServer.cmake)
start_reference_server(server --quiet)
function(stop_server)
  stop_reference_server(${server_pid})
endfunction()
write_online_settings(${WORK}/settings.json ${server_url})

# world order index, the options (saved levels to start from), the levels wanted in order,
# whether the run ends on "World Completed!". The second world's level 2 opens under the
# request to rate the game, which a player puts away first.
set(runs "0|--pref,CurrentLevel0=99|99,100|true"
         "1|--pref,CurrentLevel0=100,--pref,CurrentLevel1=59|59,60|true"
         "1|--pref,CurrentLevel0=100,--pref,CurrentLevel1=2,--levels,1|2|false")
foreach(run IN LISTS runs)
  string(REPLACE "|" ";" parts "${run}")
  list(GET parts 0 world)
  list(GET parts 1 prefs)
  list(GET parts 2 wanted)
  list(GET parts 3 completed)
  string(REPLACE "," " " wanted_text "${wanted}")
  string(REPLACE "," ";" wanted "${wanted}")
  string(REPLACE "," ";" prefs "${prefs}")
  execute_process(COMMAND ${EXE} --headless --autoplay --scene loading --world ${world}
                          --pref result_gdpr=1 ${prefs} --settings ${WORK}/settings.json
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  string(REGEX MATCHALL "{\"world\"[^\n]*" lines "${out}")
  set(played "")
  foreach(line IN LISTS lines)
    string(JSON w GET "${line}" world)
    string(JSON level GET "${line}" level)
    string(JSON solved GET "${line}" solved)
    if(NOT w EQUAL ${world} OR NOT solved STREQUAL "ON")
      stop_server()
      message(FATAL_ERROR "world ${world}: wanted every level solved, got: ${line}")
    endif()
    list(APPEND played ${level})
  endforeach()
  if(NOT rc STREQUAL "0" OR NOT played STREQUAL "${wanted}" OR NOT out MATCHES "\"worldCompleted\":${completed}")
    stop_server()
    message(FATAL_ERROR "world ${world}: wanted levels ${wanted_text} to the world's end (exit ${rc}):\n${err}\n${out}")
  endif()
endforeach()
stop_server()
