# suite_add_subdirectories(): adds every direct sub-folder that has a CMakeLists.txt,
# in alphabetical order, so a new area needs no edit of its parent.
function(suite_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# suite_add_test(NAME name SOURCES ... LIBS ... [LABELS unit|e2e|slow] [WORKING_DIRECTORY dir])
# One GoogleTest program registered with CTest.
function(suite_add_test)
  cmake_parse_arguments(T "" "NAME;WORKING_DIRECTORY" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT SUITE_BUILD_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${T_WORKING_DIRECTORY}
    PROPERTIES LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# solver_area(NAME area SOURCES ... [LIBS ...]): one area of the solver, built as an object
# library and gathered into the one static library solver_core, so areas may call each other
# freely without link-order cycles. LIBS are its outside dependencies (hypre, BLAS, ...).
function(solver_area)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  set(target solver_${A_NAME})
  add_library(${target} OBJECT ${A_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/solver)
  target_link_libraries(${target} PUBLIC OpenMP::OpenMP_CXX ${A_LIBS})
  set_property(GLOBAL APPEND PROPERTY SOLVER_AREA_TARGETS ${target})
endfunction()

# solver_test(NAME name SOURCES ... [LABELS ...] [LIBS ...]): a test program over solver_core.
function(solver_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LABELS;LIBS" ${ARGN})
  suite_add_test(NAME ${T_NAME} SOURCES ${T_SOURCES} LIBS solver_core solver_test_support ${T_LIBS}
                 LABELS ${T_LABELS})
endfunction()
