# The game plays on while the backend refuses it: a fresh install's start and the first level
# solved by a scripted drag, with every report and analytics batch refused, must end as the
# same run against an answering server does (level 2 saved), and the server's log must show the
# refusals. MODE=unavailable: reports go to a server whose PostgreSQL database refuses
# connections (503) and batches to one past its size cap (507). MODE=limited: both go to a
# server that takes one report a minute (429 after it).
#   cmake -DEXE=trailmaze -DSERVER=trailmaze-server -DCLUSTER=dir -DMODE=... -DWORK=dir
#         -P OnlineRefusals.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
file(GLOB psql_found /usr/lib/postgresql/*/bin/psql)
list(SORT psql_found)
list(POP_BACK psql_found PSQL)

function(psql database sql)
  execute_process(COMMAND ${PSQL} -q -v ON_ERROR_STOP=1 -h ${CLUSTER} -U postgres -d ${database}
                          -c "${sql}"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "psql ${sql}: ${err}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/ReferenceServer.cmake)

set(pids "")
if(MODE STREQUAL "unavailable")
  foreach(database refusals_down refusals_full)
    psql(postgres "DROP DATABASE IF EXISTS ${database} WITH (FORCE)")
    psql(postgres "CREATE DATABASE ${database} TEMPLATE template0")
  endforeach()
  set(address "postgresql:///DB?host=${CLUSTER}&user=postgres")
  string(REPLACE DB refusals_down down_db "${address}")
  string(REPLACE DB refusals_full full_db "${address}")
  start_reference_server(down --db ${down_db})
  # An empty PostgreSQL database is already past a cap of 1 MiB.
  start_reference_server(full --db ${full_db} --max-db-mb 1)
  set(pids ${down_pid} ${full_pid})
  # The database goes away under the running server.
  psql(postgres "ALTER DATABASE refusals_down ALLOW_CONNECTIONS false")
  psql(postgres "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = 'refusals_down'")
  set(backend ${down_url})
  set(analytics ${full_url})
  set(expected "down:503 POST /api/user/hit" "down:503 POST /api/user/level/second"
               "full:507 POST /events")
else()
  start_reference_server(limited --rate-limit 1)
  set(pids ${limited_pid})
  set(backend ${limited_url})
  set(analytics ${limited_url})
  # Which request is first in a minute (and so taken) depends on where the minute falls.
  set(expected "limited:429 POST /api/user/")
endif()

write_online_settings(${WORK}/settings.json ${backend} ${analytics})
# As the online level script: consent, Play, the drag that solves the first level, the popup,
# then long enough for an analytics batch.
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
foreach(pid ${pids})
  execute_process(COMMAND kill ${pid})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.5)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "the game failed with exit ${rc} while refused:\n${err}")
endif()
string(REGEX MATCH "{\"frame\"[^\n]*\"saved\"[^\n]*" state "${game}")
string(JSON saved ERROR_VARIABLE fault GET "${state}" saved CurrentLevel0)
if(NOT saved EQUAL 2)
  message(FATAL_ERROR "refused reports must not stop play: level 2 should be saved: ${state}")
endif()
foreach(line ${expected})
  string(REPLACE ":" ";" parts "${line}")
  list(GET parts 0 name)
  list(GET parts 1 wanted)
  file(READ ${WORK}/${name}/out.txt log)
  string(FIND "${log}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the ${name} server should have logged '${wanted}':\n${log}")
  endif()
endforeach()
if(MODE STREQUAL "unavailable")
  psql(postgres "DROP DATABASE IF EXISTS refusals_down WITH (FORCE)")
  psql(postgres "DROP DATABASE IF EXISTS refusals_full WITH (FORCE)")
endif()
message(STATUS "played through the refusals: ${expected}")
