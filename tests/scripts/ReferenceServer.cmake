# Starts and stops trailmaze-server for the online script tests. Include it after setting
# SERVER (the executable) and WORK (the test's own folder).
#
# start_reference_server(<name> [server options...]): the server in the background, on a free
#   port of 127.0.0.1 with its data in ${WORK}/<name>; sets <name>_url ("http://127.0.0.1:port")
#   and <name>_pid, and ends the test with the server's output when it names no address.
# stop_reference_server(<pid>): asks the server to stop, and kills it when it does not.
# write_online_settings(<file> <backend url> [<analytics url>]): the game's settings pointing
#   every service at the server (the analytics at another one when given).

function(start_reference_server name)
  set(dir ${WORK}/${name})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND sh -c
    "dir=$1; shift; \"$0\" --port 0 --data \"$dir\" \"$@\" > \"$dir/out.txt\" 2>&1 & echo $! > \"$dir/pid\""
    ${SERVER} ${dir} ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "the ${name} server could not be started (${rc})")
  endif()
  file(READ ${dir}/pid pid)
  string(STRIP "${pid}" pid)
  set(out "")
  foreach(attempt RANGE 100)
    if(EXISTS ${dir}/out.txt)
      file(READ ${dir}/out.txt out)
      if(out MATCHES "listening on ([^\n]+)")
        set(${name}_url "http://${CMAKE_MATCH_1}" PARENT_SCOPE)
        set(${name}_pid ${pid} PARENT_SCOPE)
        return()
      endif()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
  endforeach()
  execute_process(COMMAND kill -9 ${pid})
  message(FATAL_ERROR "the ${name} server named no address:\n${out}")
endfunction()

function(stop_reference_server pid)
  execute_process(COMMAND kill ${pid} RESULT_VARIABLE ignored)
  foreach(attempt RANGE 50)
    execute_process(COMMAND kill -0 ${pid} RESULT_VARIABLE alive OUTPUT_QUIET ERROR_QUIET)
    if(NOT alive STREQUAL "0")
      return()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
  endforeach()
  execute_process(COMMAND kill -9 ${pid})
endfunction()

function(write_online_settings file backend)
  set(analytics ${backend})
  if(ARGC GREATER 2)
    set(analytics ${ARGV2})
  endif()
  file(WRITE ${file} "{\"backendUrl\": \"${backend}\", \"levelServerUrl\": \"${backend}\",
 \"remoteConfigUrl\": \"${backend}/config\", \"analyticsUrl\": \"${analytics}/events\"}\n")
endfunction()
