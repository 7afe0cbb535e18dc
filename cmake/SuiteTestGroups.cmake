# Test programs built together. A test program of one or two files costs a compiler run of its own:
# loading the precompiled GoogleTest and standard headers and instantiating the templates their
# inline code uses (about half a second with GCC before a line of the test is compiled), writing out
# the same printers, matchers and containers as every other program, and a link. So the unit
# programs below a folder that calls suite_group_tests() (and its end-to-end ones, and its slow
# ones) are built and run as few programs, <folder>_<label>_<n>_tests, each of as many of them as
# fill one batch of SUITE_TEST_BATCH_SIZE files: file-local names (and test suite names) must then
# differ between the files of the folder's test programs, as they do within one program. Each program declared stays a
# target of its own (its settings and a `ninja <name>` still work) but is left out of the default
# build and registers no tests.
#
# A program stays apart when it says APART (its process must hold only its own tests: it replaces
# the global allocator, say), when it runs in a working folder of its own, when it has compile
# definitions or options of its own, or when it names a test path another program of the group
# names otherwise. Programs that start the MPI runtime form their own group (their
# leak check is off under the sanitizers), and so do those whose files hold OpenMP directives in
# a build whose other test code Clang compiles. -DSUITE_TEST_GROUPS=OFF builds every program apart.
option(SUITE_TEST_GROUPS "Build the test programs of a folder that asks for it as a few programs" ON)
# Files per batch of a test program. Larger than the libraries' batches: every file of a test
# program parses GoogleTest and the headers of the code under test, and writes out the same
# printers, matchers and containers once a batch: in batches of 32 instead of 16 the test programs
# compile in a tenth less processor time (GCC; a twentieth with Clang under the sanitizers); of 64
# instead of 32, the batches of the folders that had filled two or more (the solver's, the
# viewer's, the model's and the objects' unit tests) in a fifth less with Clang in the Release
# build and a tenth less under the sanitizers. The largest batch compiles in under a minute on
# one processor and in about 1 GiB.
set(SUITE_TEST_BATCH_SIZE 64 CACHE STRING "Files per batch of a test program")

# suite_group_tests(): the test programs of this folder and those below it are built together.
macro(suite_group_tests)
  set(SUITE_TEST_GROUP_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
endmacro()

# suite_join_test_group(program label starts_mpi): puts the program in its group, whose target is
# made once the grouping folder is done (every program of the group then declared and set up).
function(suite_join_test_group program label starts_mpi)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${SUITE_TEST_GROUP_ROOT})
  string(REPLACE "/" "_" folder "${rel}")
  set(group ${folder}_${label}_tests)
  if(starts_mpi)
    set(group ${folder}_${label}_mpi_tests)
  endif()
  # Programs whose own files hold OpenMP directives keep GCC where Clang compiles the other test
  # code (cmake/SuiteTestCompiler.cmake), so they form their own group: joined with the others,
  # they had kept two whole solver batches with GCC.
  if(SUITE_TEST_CODE_CLANG)
    suite_clang_compiles_test_code(${program} clang)
    if(NOT clang)
      string(REGEX REPLACE "_tests$" "_omp_tests" group ${group})
    endif()
  endif()
  get_property(members GLOBAL PROPERTY SUITE_TEST_GROUP_${group})
  if(NOT members)
    # EVAL: the call's arguments are taken now, not when it runs.
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${SUITE_TEST_GROUP_ROOT}]]
         CALL suite_make_test_group [[${group}]] [[${label}]] [[${starts_mpi}]])")
  endif()
  set_property(GLOBAL APPEND PROPERTY SUITE_TEST_GROUP_${group} ${program})
endfunction()

# suite_test_program_properties(label starts_mpi out): the CTest properties of a program's tests.
# COST: CTest starts the costlier tests first (a fresh clone has no times of an earlier run), so
# that no long run is left at a pass's end on one processor while the other idles.
function(suite_test_program_properties label starts_mpi out)
  if(label STREQUAL "slow")
    set(properties COST 500)
  elseif(label STREQUAL "e2e" AND SUITE_SANITIZE)
    # Each program is one test under the sanitizers, the modeller's the longest after its window
    # program's: started last it ran alone for minutes at the pass's end.
    set(properties COST 1500)
  elseif(label STREQUAL "e2e")
    set(properties COST 100)
  else()
    set(properties)
  endif()
  if(starts_mpi AND SUITE_SANITIZE)
    list(APPEND properties ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  set(${out} ${properties} PARENT_SCOPE)
endfunction()

# suite_make_test_group(group label starts_mpi): the group's programs; a member with settings of
# its own is built and run apart.
function(suite_make_test_group group label starts_mpi)
  get_property(members GLOBAL PROPERTY SUITE_TEST_GROUP_${group})
  suite_test_program_properties("${label}" "${starts_mpi}" properties)
  set(joining)
  set(paths)
  foreach(member ${members})
    get_target_property(definitions ${member} COMPILE_DEFINITIONS)
    get_target_property(options ${member} COMPILE_OPTIONS)
    get_target_property(declared_options ${member} SUITE_DECLARED_OPTIONS)
    # A path name (suite_test_paths) that another member gives another path.
    get_target_property(own_paths ${member} SUITE_TEST_PATHS)
    if(NOT own_paths)
      set(own_paths)
    endif()
    set(other_path OFF)
    foreach(entry ${own_paths})
      string(REGEX REPLACE "=.*" "" name "${entry}")
      foreach(known ${paths})
        if(known MATCHES "^${name}=" AND NOT known STREQUAL entry)
          set(other_path ON)
        endif()
      endforeach()
    endforeach()
    if(definitions OR other_path OR NOT "${options}" STREQUAL "${declared_options}")
      get_target_property(dir ${member} BINARY_DIR)
      suite_register_tests(${member} ${dir} ${label} ${properties})
    else()
      list(APPEND joining ${member})
      list(APPEND paths ${own_paths})
    endif()
  endforeach()
  # Programs of one batch each: as many members as fill one batch, so that the programs still build
  # and run side by side (a member of more files makes a program of its own).
  set(batch_size ${SUITE_TEST_BATCH_SIZE})
  set(chunk)
  set(chunk_files 0)
  set(number 0)
  foreach(member ${joining} "")
    set(files 0)
    if(member)
      get_target_property(sources ${member} SOURCES)
      list(LENGTH sources files)
    endif()
    math(EXPR total "${chunk_files} + ${files}")
    if(chunk AND (NOT member OR total GREATER batch_size))
      math(EXPR number "${number} + 1")
      suite_make_grouped_program(${group} ${number} ${label} "${properties}" ${chunk})
      set(chunk)
      set(chunk_files 0)
    endif()
    if(member)
      list(APPEND chunk ${member})
      math(EXPR chunk_files "${chunk_files} + ${files}")
    endif()
  endforeach()
endfunction()

# suite_make_grouped_program(group number label properties member...): one program of a group,
# from its members' files, libraries, include folders and build dependencies.
function(suite_make_grouped_program group number label properties)
  string(REGEX REPLACE "_tests$" "_${number}_tests" program ${group})
  add_executable(${program})
  suite_test_code_options(${program})
  set_target_properties(${program} PROPERTIES UNITY_BUILD_BATCH_SIZE ${SUITE_TEST_BATCH_SIZE})
  list(LENGTH ARGN members)
  foreach(member ${ARGN})
    get_target_property(dir ${member} SOURCE_DIR)
    get_target_property(sources ${member} SOURCES)
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
      target_sources(${program} PRIVATE ${source})
    endforeach()
    get_target_property(libraries ${member} LINK_LIBRARIES)
    target_link_libraries(${program} PRIVATE ${libraries})
    get_target_property(includes ${member} INCLUDE_DIRECTORIES)
    if(includes)
      target_include_directories(${program} PRIVATE ${includes})
    endif()
    # Whatever the member's build needs first (a program its tests start, say).
    get_target_property(needs ${member} MANUALLY_ADDED_DEPENDENCIES)
    if(needs)
      add_dependencies(${program} ${needs})
    endif()
    set_target_properties(${member} PROPERTIES EXCLUDE_FROM_ALL ON)
  endforeach()
  # A unit program of several runs longer than one: CTest starts it earlier (COST).
  if(label STREQUAL "unit")
    math(EXPR cost "10 * ${members}")
    list(APPEND properties COST ${cost})
  endif()
  suite_register_tests(${program} ${CMAKE_CURRENT_BINARY_DIR} ${label} ${properties})
endfunction()
