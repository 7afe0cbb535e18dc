# cmake -DDRIVER=<program> -DREADER=<reader> -DCORPUS=<file> -DKEEP=<folder> -DEXPECT=<exit code>
#       [-DARGS=...] [-DTEXT=<text the report must hold>] [-DCOUNTS=<text the counts file must hold>] -P
# Runs the planted-fault harness and passes when it fails with the expected status, keeps the
# failing input and says, naming the reader, which input the run ended on.
file(REMOVE_RECURSE ${KEEP})
separate_arguments(extra UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${DRIVER} --reader ${READER} --keep ${KEEP} --counts ${KEEP}/counts.txt ${extra} ${CORPUS}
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
if(NOT err MATCHES "fuzz ${READER}: the run ended on .* after [0-9]+ inputs read without a fault")
  message(FATAL_ERROR "the driver did not say which input of ${READER} the run ended on:\n${err}")
endif()
if(DEFINED TEXT AND NOT err MATCHES "${TEXT}")
  message(FATAL_ERROR "the report lacks \"${TEXT}\":\n${err}")
endif()
if(DEFINED COUNTS)
  file(READ ${KEEP}/counts.txt counts)
  if(NOT counts MATCHES "${COUNTS}")
    message(FATAL_ERROR "the counts file does not say \"${COUNTS}\":\n${counts}")
  endif()
endif()
