# Runs PROGRAM ARGUMENT and writes what it prints to OUTPUT; a failing run fails the build.
# Used for the texts zentora-cli makes from its own command table.
execute_process(COMMAND ${PROGRAM} ${ARGUMENT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENT} failed: ${result}")
endif()
