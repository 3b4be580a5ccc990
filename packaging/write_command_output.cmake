# Runs COMMAND (a list) and writes what it prints to OUTPUT; a failing run fails the build.
# Used for the texts zentora-cli makes from its own command table.
execute_process(COMMAND ${COMMAND} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${COMMAND} failed: ${result}")
endif()
