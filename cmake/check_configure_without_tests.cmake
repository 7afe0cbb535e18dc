# A build without tests configures, and its tree holds the programs and none of the test
# programs. Run by CTest: cmake -DSOURCE=... -DFOLDER=... -DGENERATOR=... -DCC=... -DCXX=...
# -P check_configure_without_tests.cmake
file(REMOVE_RECURSE "${FOLDER}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${FOLDER}" -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=Release
                        -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX} -DSUITE_BUILD_TESTS=OFF
                        -DSUITE_BUILD_BENCH=OFF
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the configure without tests failed (${status}):\n${err}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${FOLDER}" --target help OUTPUT_VARIABLE targets RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "no target list from the build without tests")
endif()
foreach(program solver boardwise tessar vistrane)
  if(NOT targets MATCHES "(^|\n)${program}:")
    message(FATAL_ERROR "the build without tests has no target ${program}")
  endif()
endforeach()
if(targets MATCHES "_tests:")
  string(REGEX MATCH "[^\n]*_tests:" first "${targets}")
  message(FATAL_ERROR "the build without tests still has test programs: ${first}")
endif()
file(REMOVE_RECURSE "${FOLDER}")
