# The operator's dashboard in headless Chromium (tests/web/dashboard.test.mjs), against the
# built trailmaze-server. The driver is the one pinned in tests/web/package-lock.json; it is
# installed first when missing. Without node or the browser the test is skipped (exit 77).
#   cmake -DSERVER=trailmaze-server -DWEB=tests/web -DWORK=dir -DCHROMIUM=/usr/bin/chromium
#         -P Dashboard.cmake
find_program(NODE node)
find_program(NPM npm)
if(NOT NODE OR NOT NPM OR NOT EXISTS ${CHROMIUM})
  message("no node, npm or ${CHROMIUM} here: the dashboard's browser test does not run")
  cmake_language(EXIT 77)
endif()
if(NOT EXISTS ${WEB}/node_modules/playwright-core)
  execute_process(COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error
    WORKING_DIRECTORY ${WEB} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "npm ci in ${WEB} failed (${rc})")
  endif()
endif()
set(ENV{TRAILMAZE_SERVER} ${SERVER})
set(ENV{TRAILMAZE_WORK} ${WORK})
set(ENV{CHROMIUM} ${CHROMIUM})
execute_process(COMMAND ${NODE} --test --test-reporter=tap dashboard.test.mjs
  WORKING_DIRECTORY ${WEB} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "the dashboard's browser test failed (${rc})")
endif()
