# The GUI's outside libraries and the virtual X server of its tests.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base gl aui html net)
find_package(GLEW REQUIRED)
find_package(OpenGL REQUIRED)
# wxWidgets' own compile options and definitions for a target.
function(suite_use_wx target)
  target_include_directories(${target} SYSTEM PUBLIC ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${target} PUBLIC ${wxWidgets_DEFINITIONS})
  target_compile_options(${target} PUBLIC ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${target} PUBLIC ${wxWidgets_LIBRARIES} GLEW::GLEW OpenGL::GL)
  # Its kind of precompiled header (cmake/SuitePch.cmake), and that of every target over it.
  set_property(TARGET ${target} PROPERTY SUITE_USES_WX ON)
endfunction()

# One virtual X server with GLX for all GUI tests of a run: a CTest fixture starts it before the
# first GUI test and stops it after the last; the tests reach it through scripts/xvfb-fixture.
set(SUITE_XVFB_STATE ${CMAKE_BINARY_DIR}/xvfb-state)
if(SUITE_BUILD_TESTS)
  add_test(NAME gui.xvfb-start
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/xvfb-fixture start ${SUITE_XVFB_STATE})
  add_test(NAME gui.xvfb-stop
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/xvfb-fixture stop ${SUITE_XVFB_STATE})
  set_tests_properties(gui.xvfb-start PROPERTIES FIXTURES_SETUP gui_display LABELS gui TIMEOUT 30)
  set_tests_properties(gui.xvfb-stop PROPERTIES FIXTURES_CLEANUP gui_display LABELS gui TIMEOUT 30)
endif()

# suite_add_gui_test(NAME name SOURCES ... LIBS ... [ALONE pattern ...] [CLIPBOARD]): a GoogleTest
# program that drives windows: label gui, run on the fixture's X server (its display set by
# scripts/xvfb-fixture run), all its tests in one process (scripts/gtest-batch). Its entry gives
# each test fresh user folders (profile, data, runtime). ALONE names the tests (GoogleTest filter
# patterns) that need a process of their own. CLIPBOARD: its tests read back what they put on the
# clipboard, which is the X server's: the program gets a server of its own (started and stopped
# by scripts/xvfb-fixture own), so that it still runs beside the others. Taking turns on the
# shared server put the longest window programs of a pass one after another, which left a
# processor idle for most of the sanitizer pass. SCREENS (WIDTHxHEIGHT ...): the program runs once
# on a server of its own of each size, as the tests NAME.WIDTHxHEIGHT (what a window looks like on
# a smaller screen is what they check).
function(suite_add_gui_test)
  cmake_parse_arguments(T "CLIPBOARD" "NAME" "SOURCES;LIBS;ALONE;SCREENS" ${ARGN})
  if(T_CLIPBOARD)
    set(shared LABELS gui)
  else()
    set(shared LABELS gui FIXTURES_REQUIRED gui_display)
  endif()
  if(NOT SUITE_BUILD_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} platform_gui_test_main GTest::gtest)
  suite_test_code_options(${T_NAME})
  # The display and the environment come through the emulator (the planted-fault check reuses it).
  # The software GL draws in the test's own thread (LP_NUM_THREADS=0): no driver threads for the
  # leak checker to stop at exit (it crashed on one now and then), none beside the parallel tests.
  set(environment "NO_AT_BRIDGE=1" "GDK_BACKEND=x11" "LP_NUM_THREADS=0")
  if(SUITE_SANITIZE)
    # GTK, GLib, fontconfig and the GL drivers keep start-up allocations for the process's life.
    list(APPEND environment
         "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan-gui.supp:print_suppressions=0")
  endif()
  if(T_CLIPBOARD)
    set(display "${PROJECT_SOURCE_DIR}/scripts/xvfb-fixture;own;${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}.xvfb-state")
  else()
    set(display "${PROJECT_SOURCE_DIR}/scripts/xvfb-fixture;run;${SUITE_XVFB_STATE}")
  endif()
  list(APPEND display env ${environment})
  set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD_BATCH_SIZE ${SUITE_TEST_BATCH_SIZE} CROSSCOMPILING_EMULATOR "${display}")
  # All tests of the program in one process, in both passes: a process's toolkit start and
  # tear-down cost more than most window tests (about 0.2 s each in the optimised build, more under
  # the sanitizers with the leak check at exit). scripts/gtest-batch still names the test of a crash,
  # a leak or a failed check, and runs the others; each test gets fresh user folders and its own
  # main frame from the program's entry and fixtures.
  set(batch)
  foreach(pattern ${T_ALONE})
    list(APPEND batch --alone ${pattern})
  endforeach()
  if(SUITE_SANITIZE)
    # On a loaded machine the leak checker's own thread-stopping tracer now and then crashes at a
    # window program's exit, after its tests passed: a failed program runs once more. A fault that
    # is there every time still fails both tries.
    list(APPEND batch --tries 2)
  endif()
  if(T_SCREENS)
    foreach(screen ${T_SCREENS})
      add_test(NAME ${T_NAME}.${screen}
               COMMAND env XVFB_SCREEN=${screen} ${PROJECT_SOURCE_DIR}/scripts/xvfb-fixture own
                       ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}.${screen}.xvfb-state env ${environment}
                       python3 ${PROJECT_SOURCE_DIR}/scripts/gtest-batch ${batch} $<TARGET_FILE:${T_NAME}>
               WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${T_NAME}.${screen} PROPERTIES LABELS gui COST 1000)
    endforeach()
    return()
  endif()
  add_test(NAME ${T_NAME}
           COMMAND ${display} python3 ${PROJECT_SOURCE_DIR}/scripts/gtest-batch ${batch} $<TARGET_FILE:${T_NAME}>
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # COST: the window programs are among the longest tests of a pass; started first, they do not
  # end it alone on one processor.
  set_tests_properties(${T_NAME} PROPERTIES ${shared} COST 1000)
endfunction()
