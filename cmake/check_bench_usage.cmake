# The benchmark programs answer "-h" with their usage line (status 0) and an unknown word with
# the usage line on standard error (status 2), without running a case.
# cmake -DPROGRAMS="path;path..." -P check_bench_usage.cmake
foreach(program ${PROGRAMS})
  get_filename_component(name "${program}" NAME)
  execute_process(COMMAND "${program}" -h RESULT_VARIABLE status OUTPUT_VARIABLE out TIMEOUT 20)
  if(NOT status EQUAL 0 OR NOT out MATCHES "^usage: ${name}")
    message(FATAL_ERROR "${name} -h: status ${status}, output \"${out}\"")
  endif()
  execute_process(COMMAND "${program}" bogus RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  if(NOT status EQUAL 2 OR NOT err MATCHES "unknown word \"bogus\"\nusage: ${name}" OR NOT out STREQUAL "")
    message(FATAL_ERROR "${name} bogus: status ${status}, output \"${out}\", errors \"${err}\"")
  endif()
endforeach()
