# cmake -DDRIVER=<program> -DCORPUS=<file> -DKEEP=<folder> -DEXPECT=<exit code> [-DARGS=...] -P
# Runs the planted-fault harness and passes when it fails with the expected status and keeps the
# failing input.
file(REMOVE_RECURSE ${KEEP})
separate_arguments(extra UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${DRIVER} --keep ${KEEP} ${extra} ${CORPUS}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status STREQUAL "0")
  message(FATAL_ERROR "the driver missed the planted fault:\n${out}${err}")
endif()
if(DEFINED EXPECT AND NOT status STREQUAL "${EXPECT}")
  message(FATAL_ERROR "expected status ${EXPECT}, got ${status}:\n${err}")
endif()
if(NOT EXISTS ${KEEP}/failing-input)
  message(FATAL_ERROR "the failing input was not kept:\n${err}")
endif()
