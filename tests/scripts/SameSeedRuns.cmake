# Runs the game headless twice with one seed and fails unless both print the same digest;
# a third run with another seed must differ in its random state. Drawing changes nothing the
# game can tell: runs that send every frame, or every fifth, to the GPU print the same digest
# as the default run, which draws none.
foreach(run a b)
  execute_process(COMMAND ${EXE} --headless --scene showcase --frames ${FRAMES} --seed ${SEED}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc}: ${err}")
  endif()
  string(REGEX MATCH "digest [^\n]*" digest_${run} "${out_${run}}")
  if(digest_${run} STREQUAL "")
    message(FATAL_ERROR "run ${run} printed no digest: ${out_${run}}")
  endif()
endforeach()
if(NOT digest_a STREQUAL digest_b)
  message(FATAL_ERROR "same seed, different runs:\n  ${digest_a}\n  ${digest_b}")
endif()
foreach(every 1 5)
  execute_process(COMMAND ${EXE} --headless --scene showcase --frames ${FRAMES} --seed ${SEED}
                          --draw ${every}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out_drawn ERROR_VARIABLE err)
  string(REGEX MATCH "digest [^\n]*" digest_drawn "${out_drawn}")
  if(NOT rc EQUAL 0 OR NOT digest_drawn STREQUAL digest_a)
    message(FATAL_ERROR "--draw ${every} changed the run (exit ${rc}):\n  ${digest_a}\n"
                        "  ${digest_drawn}\n${err}")
  endif()
endforeach()
math(EXPR other "${SEED} + 1")
execute_process(COMMAND ${EXE} --headless --scene showcase --frames ${FRAMES} --seed ${other}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out_c)
string(REGEX MATCH "digest [^\n]*" digest_c "${out_c}")
if(digest_c STREQUAL digest_a)
  message(FATAL_ERROR "another seed gave the same digest: ${digest_a}")
endif()
message(STATUS "${digest_a}")
