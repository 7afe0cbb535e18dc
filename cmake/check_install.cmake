# `cmake --install` of the build into a fresh prefix: every program, shared library and public
# header the README names must be there, and the installed tessar must run on the example
# package. Run by CTest: cmake -DBUILD=... -DPREFIX=... -DSOURCE=... -DVADIZU8=ON|OFF -DGUI=ON|OFF
# -DHELP=ON|OFF -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(expected bin/solver bin/tessar bin/boardwise bin/rungate lib/libcommon.so lib/libmeshford.so lib/libblockbase.so lib/libcrestle.so
             include/meshford.h include/crestle_interfaces.hpp include/platform/com/unknown.hpp
             include/platform/com/bstr.hpp include/platform/com/guid.hpp include/platform/com/hresult.hpp
             include/platform/com/system_time.hpp)
if(VADIZU8)
  list(APPEND expected bin/vadizu8)
endif()
if(GUI)
  list(APPEND expected bin/vistrane lib/libcommon_ui.so)
endif()
if(GUI AND HELP)
  list(APPEND expected bin/vistrane.htb bin/boardwise.htb bin/kelvia.htb)
endif()
foreach(name ${expected})
  if(NOT EXISTS "${PREFIX}/${name}")
    message(FATAL_ERROR "not installed: ${name}")
  endif()
endforeach()
# Every installed program finds its shared libraries in the installed tree.
foreach(program solver tessar boardwise vistrane rungate)
  if(EXISTS "${PREFIX}/bin/${program}")
    execute_process(COMMAND ldd "${PREFIX}/bin/${program}" OUTPUT_VARIABLE linked RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR linked MATCHES "not found")
      message(FATAL_ERROR "installed ${program} misses a library:\n${linked}")
    endif()
  endif()
endforeach()
set(run "${PREFIX}/run")
file(MAKE_DIRECTORY "${run}")
file(COPY "${SOURCE}/examples/package/package.sb" DESTINATION "${run}")
execute_process(COMMAND "${PREFIX}/bin/tessar" -inp:package.sb WORKING_DIRECTORY "${run}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT EXISTS "${run}/output.dat")
  message(FATAL_ERROR "installed tessar failed (${status}):\n${out}")
endif()
# The installed modeller's fixed self-test, in a folder of its own.
set(selftest "${PREFIX}/selftest")
file(MAKE_DIRECTORY "${selftest}")
execute_process(COMMAND "${PREFIX}/bin/boardwise" c WORKING_DIRECTORY "${selftest}" RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT EXISTS "${selftest}/tmp.hcc" OR NOT EXISTS "${selftest}/Kelvia.log")
  message(FATAL_ERROR "installed boardwise failed its self-test (${status}):\n${out}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
