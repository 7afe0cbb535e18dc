include(SuiteTestGroups)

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

# The options of unoptimised code. Under the sanitizers its memory accesses are checked through
# calls into the address sanitizer's runtime rather than by checks written out inline at every
# access: the same checks and reports, about a twentieth less compile time for the code, which
# runs little under the tests (the solvers, where the tests spend their time, keep inline checks).
set(SUITE_UNOPTIMISED_OPTIONS -O0)
if(SUITE_SANITIZE)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND SUITE_UNOPTIMISED_OPTIONS --param=asan-instrumentation-with-call-threshold=0)
  else()
    list(APPEND SUITE_UNOPTIMISED_OPTIONS "SHELL:-mllvm -asan-instrumentation-with-call-threshold=0")
  endif()
endif()

# suite_link_closed(target): the shared library or module links only if every symbol it uses is
# found. Not in Clang's sanitizer builds, whose runtime goes into the programs alone (GCC's is a
# shared library every part links): there a library leaves the runtime's entry points open.
function(suite_link_closed target)
  if(NOT ((SUITE_SANITIZE OR SUITE_SANITIZE_THREAD) AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# suite_test_code_options(target): the tests' own code (set-up and checks) is compiled without
# optimisation in the optimised and the sanitizer build alike; the code under test keeps its
# level. That halves the tests' compile time (a third less than -O1), and the tests run as fast:
# their time is spent in the code under test.
#
# Under the sanitizers the tests' own code also leaves out the undefined-behaviour checks of null
# pointers and alignment, which are a third of its compile time (every member access of
# unoptimised code is checked twice over). The code under test keeps them, in its own libraries;
# a null pointer a test dereferences still stops it with the address sanitizer's report.
function(suite_test_code_options target)
  set_property(TARGET ${target} PROPERTY SUITE_TEST_CODE ON)
  if(SUITE_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${target} PRIVATE ${SUITE_UNOPTIMISED_OPTIONS})
  endif()
  if(SUITE_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=null,alignment)
  endif()
endfunction()

# suite_unoptimised_outside_solvers(): in the sanitizer build, the code outside the two solvers
# is compiled without optimisation, which halves its compile time there. The solvers keep -O1:
# their kernels run about five times faster, and every program that runs a model runs them. The
# modeller's, viewer's and libraries' tests are light; their time is start-up and checks.
# The solver's areas that read a run's input and write its listing, results and field files run
# once or a few times a run, not at every iteration, and are compiled without optimisation too:
# about a quarter of their -O1 compile time (the largest of the solver's batches at -O1), and the
# programs that run models run as fast.
set(SUITE_SOLVER_INPUT_OUTPUT_AREAS solver/element-input solver/input solver/listing solver/results
                                    solver/fields)
# The solver's areas that set a run up (its elements, the marking of the grid, the run's state and
# loop) keep -O1 but not the raised inlining limit (CMakeLists.txt) that the kernels need: it cost
# them about a sixth more compile time (57 instead of 49 processor-s), and
# the solver's end-to-end program runs as fast without it there. Their sources that run once a
# run (solver_area's SET_UP lists) are compiled without optimisation.
set(SUITE_SOLVER_SET_UP_AREAS solver/elements solver/marking solver/state solver/run)
function(suite_unoptimised_outside_solvers)
  if(NOT SUITE_SANITIZE)
    return()
  endif()
  suite_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    if(rel IN_LIST SUITE_SOLVER_SET_UP_AREAS AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(options ${target} COMPILE_OPTIONS)
      list(REMOVE_ITEM options "SHELL:-mllvm -inline-threshold=600")
      set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
    endif()
    get_target_property(set_up ${target} SUITE_SOLVER_SET_UP_CODE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR (rel MATCHES "^(solver|compact-solver)(/|$)" AND NOT rel IN_LIST SUITE_SOLVER_INPUT_OUTPUT_AREAS
           AND NOT set_up))
      continue()
    endif()
    get_target_property(test ${target} SUITE_TEST_CODE)
    if(NOT test)
      set_property(TARGET ${target} PROPERTY SUITE_UNOPTIMISED ON)
      target_compile_options(${target} PRIVATE ${SUITE_UNOPTIMISED_OPTIONS})
    endif()
  endforeach()
endfunction()

# suite_add_test(NAME name SOURCES ... LIBS ... [LABELS unit|e2e|slow] [WORKING_DIRECTORY dir]
#                [STARTS_MPI] [APART])
# One GoogleTest program registered with CTest; below a folder that groups its tests, built with
# the others of its label there unless it says APART (cmake/SuiteTestGroups.cmake). STARTS_MPI
# marks a program that starts the MPI runtime: the runtime loads and unloads its components at
# start-up and keeps what they allocated, and once a component is unloaded the leak check can no
# longer name it (so no suppression can match); such programs run without the leak check under
# the sanitizers.
function(suite_add_test)
  cmake_parse_arguments(T "STARTS_MPI;APART" "NAME;WORKING_DIRECTORY" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT SUITE_BUILD_TESTS)
    return()
  endif()
  # The sanitizer pass runs all but the slow tests, so its build leaves their programs out.
  if(SUITE_SANITIZE AND T_LABELS STREQUAL "slow")
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  suite_test_code_options(${T_NAME})
  # Its options as declared: a grouped program given more afterwards is built apart.
  get_target_property(declared_options ${T_NAME} COMPILE_OPTIONS)
  set_target_properties(${T_NAME} PROPERTIES SUITE_DECLARED_OPTIONS "${declared_options}")
  set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD_BATCH_SIZE ${SUITE_TEST_BATCH_SIZE})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  # Test discovery writes the labels unquoted: a second label would become a stray property
  # name and the test would lose its labels (a slow test then runs in the sanitizer pass).
  list(LENGTH T_LABELS label_count)
  if(label_count GREATER 1)
    message(FATAL_ERROR "${T_NAME}: one label per test program (unit, e2e or slow), not ${T_LABELS}")
  endif()
  if(SUITE_TEST_GROUPS AND SUITE_TEST_GROUP_ROOT AND NOT T_APART AND NOT T_WORKING_DIRECTORY)
    suite_join_test_group(${T_NAME} ${T_LABELS} "${T_STARTS_MPI}")
    return()
  endif()
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  suite_test_program_properties(${T_LABELS} "${T_STARTS_MPI}" properties)
  suite_register_tests(${T_NAME} ${T_WORKING_DIRECTORY} ${T_LABELS} ${properties})
endfunction()

# One CTest test per GoogleTest test in the optimised build, for every program (slower: a process
# start for each test), as a developer may want it to run single tests through `ctest -R`.
option(SUITE_TESTS_APART "Optimised build: every test of the unit programs in a process of its own" OFF)

# suite_register_tests(program working-directory label properties...): the sanitizer build
# registers the program once and runs its tests in one process, since there a process's start and
# its leak check at exit cost more than most tests (about 0.2 s each, three quarters of the pass).
# The optimised build does the same for the unit programs, through scripts/gtest-batch (which
# names the test of a fault and runs the others): a process start there costs about a tenth of a
# processor-second (the shared libraries' loading and relocation), twice what the average unit
# test takes. The e2e and slow programs keep a CTest test per test, so that their long tests
# spread over the processors.
function(suite_register_tests program working_directory label)
  if(SUITE_SANITIZE)
    add_test(NAME ${program} COMMAND ${program} WORKING_DIRECTORY ${working_directory})
    set_tests_properties(${program} PROPERTIES LABELS ${label} ${ARGN})
  elseif(label STREQUAL "unit" AND NOT SUITE_TESTS_APART)
    add_test(NAME ${program}
             COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/gtest-batch $<TARGET_FILE:${program}>
             WORKING_DIRECTORY ${working_directory})
    set_tests_properties(${program} PROPERTIES LABELS ${label} ${ARGN})
  else()
    gtest_discover_tests(${program}
      WORKING_DIRECTORY ${working_directory}
      PROPERTIES LABELS ${label} ${ARGN}
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# solver_area(NAME area SOURCES ... [ANY_WIDTH ...] [SET_UP ...] [ANY_WIDTH_SET_UP ...]
#             [DEPENDS area ...] [LIBS ...]): one area of the solver, a static library
# solver_<area> over the include root solver/. DEPENDS names the
# lower areas it includes (scripts/check-layers keeps includes pointing downward, in the order
# of solver/layers.txt); LIBS are its outside dependencies (hypre, BLAS, ...).
#
# SET_UP and ANY_WIDTH_SET_UP are sources of the area (pool-width and any-width) that run once or
# a few times a run and never per cell of a pass: the sanitizer build compiles them apart, without
# optimisation, as it does the input and output areas (the four set-up areas' batches took 45.8
# instead of 28.9 processor-s with them at -O1); every other build compiles them with the rest of
# the area. A source whose functions a kernel calls in its loops
# (a wall table's entries, a property lookup, the monitor's extremes) stays in SOURCES or
# ANY_WIDTH: find them with `perf record` on the solver's end-to-end program under the sanitizers.
#
# Every area is built with SOLVER_POOL_BYTES-wide pool reals (solver_<area>, for the program
# `solver` and all tests) and, when SOLVER_BUILD_VADIZU8 is on, once more with 8-byte pool reals
# (solver8_<area>, for the program `vadizu8`). The two sets differ only in
# SOLVER_POOL_REAL_BYTES; the second set builds libraries only, no tests. The ANY_WIDTH sources
# do not reach the pool's real type: they are compiled once (solver_<area>_any_width) and go
# into both sets; state/array_pools.hpp refuses to be included by them.
function(solver_area_variant prefix bytes)
  set(target ${prefix}_${A_NAME})
  set(shared)
  foreach(part any_width any_width_set_up)
    if(TARGET solver_${A_NAME}_${part})
      list(APPEND shared $<TARGET_OBJECTS:solver_${A_NAME}_${part}>)
    endif()
  endforeach()
  set(deps)
  foreach(d ${A_DEPENDS})
    list(APPEND deps ${prefix}_${d})
  endforeach()
  if(A_SET_UP)
    add_library(${target}_set_up OBJECT ${A_SET_UP})
    target_include_directories(${target}_set_up PRIVATE ${PROJECT_SOURCE_DIR}/solver)
    target_compile_definitions(${target}_set_up PRIVATE SOLVER_POOL_REAL_BYTES=${bytes})
    target_link_libraries(${target}_set_up PRIVATE numkit OpenMP::OpenMP_CXX ${deps} ${A_LIBS})
    set_property(TARGET ${target}_set_up PROPERTY SUITE_SOLVER_SET_UP_CODE ON)
    list(APPEND shared $<TARGET_OBJECTS:${target}_set_up>)
  endif()
  add_library(${target} STATIC ${A_SOURCES} ${shared})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/solver)
  target_compile_definitions(${target} PUBLIC SOLVER_POOL_REAL_BYTES=${bytes})
  target_link_libraries(${target} PUBLIC numkit OpenMP::OpenMP_CXX ${deps} ${A_LIBS})
endfunction()

# solver_area_any_width(target sources...): the object library of an area's sources that do not
# reach the pool's real type, compiled once for both sets.
function(solver_area_any_width target)
  add_library(${target} OBJECT ${ARGN})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/solver)
  target_compile_definitions(${target} PRIVATE SOLVER_ANY_WIDTH)
  set(deps)
  foreach(d ${A_DEPENDS})
    list(APPEND deps solver_${d})
  endforeach()
  # The lower areas only for their include folders and options; nothing is linked here.
  target_link_libraries(${target} PRIVATE numkit OpenMP::OpenMP_CXX ${deps} ${A_LIBS})
endfunction()

function(solver_area)
  cmake_parse_arguments(A "" "NAME" "SOURCES;ANY_WIDTH;SET_UP;ANY_WIDTH_SET_UP;DEPENDS;LIBS" ${ARGN})
  # Only the sanitizer build compiles the set-up sources apart (unoptimised); elsewhere a batch
  # of their own would only write the area's inline code out once more. Merged, the files keep
  # the alphabetical order of one list, so the batches are the ones the area always had (a file
  # can depend on the ones before it in its batch: a file-local name, what it includes).
  if(NOT SUITE_SANITIZE)
    list(APPEND A_SOURCES ${A_SET_UP})
    list(APPEND A_ANY_WIDTH ${A_ANY_WIDTH_SET_UP})
    list(SORT A_SOURCES)
    list(SORT A_ANY_WIDTH)
    set(A_SET_UP)
    set(A_ANY_WIDTH_SET_UP)
  endif()
  if(A_ANY_WIDTH)
    solver_area_any_width(solver_${A_NAME}_any_width ${A_ANY_WIDTH})
  endif()
  if(A_ANY_WIDTH_SET_UP)
    solver_area_any_width(solver_${A_NAME}_any_width_set_up ${A_ANY_WIDTH_SET_UP})
    set_property(TARGET solver_${A_NAME}_any_width_set_up PROPERTY SUITE_SOLVER_SET_UP_CODE ON)
  endif()
  solver_area_variant(solver ${SOLVER_POOL_BYTES})
  set_property(GLOBAL APPEND PROPERTY SOLVER_AREA_TARGETS solver_${A_NAME})
  if(SOLVER_BUILD_VADIZU8)
    solver_area_variant(solver8 8)
  endif()
endfunction()

# solver_area_compile_definitions(area ...): compile definitions of an area, for both sets and
# its shared sources.
function(solver_area_compile_definitions area)
  foreach(target solver_${area} solver_${area}_any_width solver_${area}_any_width_set_up solver_${area}_set_up
                 solver8_${area} solver8_${area}_set_up)
    if(TARGET ${target})
      target_compile_definitions(${target} ${ARGN})
    endif()
  endforeach()
endfunction()

# solver_test(NAME name SOURCES ... [LABELS ...] [LIBS ...] [STARTS_MPI] [APART]): a test program
# over the whole solver library and the solver's test support.
function(solver_test)
  cmake_parse_arguments(T "STARTS_MPI;APART" "NAME" "SOURCES;LABELS;LIBS" ${ARGN})
  set(flags)
  if(T_STARTS_MPI)
    list(APPEND flags STARTS_MPI)
  endif()
  if(T_APART)
    list(APPEND flags APART)
  endif()
  suite_add_test(NAME ${T_NAME} SOURCES ${T_SOURCES} LIBS solver_all solver_test_support ${T_LIBS}
                 LABELS ${T_LABELS} ${flags})
endfunction()

# suite_add_fuzz(NAME reader SOURCES ... LIBS ... [PROGRAM program] [MAX_ALLOCATION_MB mb]
#                [DEPENDS target...] [PATHS NAME path ...])
# The harness of one reader of outside input (fuzz/<reader>/, whose sources define
# fuzz::<reader>::Read, '_' for '-'), built into the harness program fuzz_<program> over the shared
# driver (fuzz/driver/), and its CTest run fuzz.<reader> (label fuzz): every seed and kept
# reproducer (the folders seeds/ and repro/ beside the harness), then a short bounded mutation
# run. An input that fails is kept in the build's fuzz-kept/<reader>/. Under the sanitizers an
# allocation over MAX_ALLOCATION_MB (64 unless given) is a finding: a reader must check a count
# before it allocates for it. DEPENDS: what must be built before the reader runs (a library it
# loads); PATHS: folders and files it names, in the program's fuzz/fuzz_paths.hpp (as
# suite_test_paths gives them).
# A program per harness had cost a compiler run over the precompiled header and a link against
# the sanitizer runtimes each; a program's harnesses compile in shared batches and link once.
# PROGRAM (readers unless given): the readers of the modeller's and of the viewer's files
# (modeller, viewer) are kept apart from each other and from the rest: the stored classes a
# reader can load are those its program's libraries register as they load, and a reader should
# know only those of the programs it ships in. Readers over the window layer (gui) and over
# OpenCASCADE (step-export) have programs of their own as well: every run starts the whole
# program, and those load about 90 and 70 shared libraries (0.10-0.15 processor-s a start under
# the sanitizers, against 0.02-0.08 for the others); the window layer, linked statically, would
# also be a second copy beside the one in the viewer's shared libraries. Each run is still a
# process of its own, so a reader's static state never meets another's; a harness keeps such
# state in function-local statics, made at its first input, not at the program's start.
set(SUITE_FUZZ_MUTATIONS 300 CACHE STRING "Mutated inputs per reader in the test run")
set(SUITE_FUZZ_SECONDS 10 CACHE STRING "Time bound of each reader's mutation run in the test run")
function(suite_add_fuzz)
  cmake_parse_arguments(F "" "NAME;PROGRAM;MAX_ALLOCATION_MB" "SOURCES;LIBS;DEPENDS;PATHS" ${ARGN})
  if(NOT SUITE_BUILD_FUZZ)
    return()
  endif()
  if(NOT F_MAX_ALLOCATION_MB)
    set(F_MAX_ALLOCATION_MB 64)
  endif()
  if(NOT F_PROGRAM)
    set(F_PROGRAM readers)
  endif()
  set(sources)
  foreach(source ${F_SOURCES})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${source})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY SUITE_FUZZ_PROGRAMS ${F_PROGRAM})
  set_property(GLOBAL APPEND PROPERTY SUITE_FUZZ_READERS_${F_PROGRAM} ${F_NAME})
  set_property(GLOBAL PROPERTY SUITE_FUZZ_SOURCES_${F_NAME} ${sources})
  set_property(GLOBAL PROPERTY SUITE_FUZZ_LIBS_${F_NAME} ${F_LIBS})
  set_property(GLOBAL PROPERTY SUITE_FUZZ_DEPENDS_${F_NAME} ${F_DEPENDS})
  set_property(GLOBAL PROPERTY SUITE_FUZZ_PATHS_${F_NAME} ${F_PATHS})
  add_test(NAME fuzz.${F_NAME}
           COMMAND $<TARGET_FILE:fuzz_${F_PROGRAM}> --reader ${F_NAME}
                   --mutate ${SUITE_FUZZ_MUTATIONS} --seconds ${SUITE_FUZZ_SECONDS}
                   --keep ${CMAKE_BINARY_DIR}/fuzz-kept/${F_NAME}
                   ${CMAKE_CURRENT_SOURCE_DIR}/seeds ${CMAKE_CURRENT_SOURCE_DIR}/repro)
  set(environment)
  if(SUITE_SANITIZE)
    set(environment ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:max_allocation_size_mb=${F_MAX_ALLOCATION_MB}")
  endif()
  set_tests_properties(fuzz.${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 120 ${environment})
endfunction()

# suite_fuzz_reader_table(target reader...): the table of the program's readers the driver picks
# from by name (fuzz::ProgramReaders), generated beside the program.
function(suite_fuzz_reader_table target)
  set(declarations "")
  set(entries "")
  foreach(reader ${ARGN})
    string(REPLACE "-" "_" name ${reader})
    string(APPEND declarations "namespace ${name} {\nint Read(const std::uint8_t* data, std::size_t size);\n}\n")
    string(APPEND entries "      {\"${reader}\", &${name}::Read},\n")
  endforeach()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_reader_table.cpp)
  file(GENERATE OUTPUT ${source} CONTENT
       "// Generated by CMake: the readers of ${target}.\n#include \"fuzz_harness.hpp\"\n\nnamespace fuzz {\n\n${declarations}\nstd::span<const Reader> ProgramReaders() {\n  static constexpr Reader readers[] = {\n${entries}  };\n  return readers;\n}\n\n}  // namespace fuzz\n")
  target_sources(${target} PRIVATE ${source})
endfunction()

# suite_make_fuzz_programs(): the harness programs, once every reader is declared (called at the
# end of fuzz/). Their files compile in batches of SUITE_TEST_BATCH_SIZE, as the test programs'.
function(suite_make_fuzz_programs)
  get_property(programs GLOBAL PROPERTY SUITE_FUZZ_PROGRAMS)
  list(REMOVE_DUPLICATES programs)
  foreach(program ${programs})
    set(target fuzz_${program})
    get_property(readers GLOBAL PROPERTY SUITE_FUZZ_READERS_${program})
    add_executable(${target})
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${SUITE_TEST_BATCH_SIZE})
    target_link_libraries(${target} PRIVATE fuzz_driver)
    set(paths)
    foreach(reader ${readers})
      get_property(sources GLOBAL PROPERTY SUITE_FUZZ_SOURCES_${reader})
      get_property(libs GLOBAL PROPERTY SUITE_FUZZ_LIBS_${reader})
      get_property(depends GLOBAL PROPERTY SUITE_FUZZ_DEPENDS_${reader})
      get_property(own_paths GLOBAL PROPERTY SUITE_FUZZ_PATHS_${reader})
      target_sources(${target} PRIVATE ${sources})
      target_link_libraries(${target} PRIVATE ${libs})
      if(depends)
        add_dependencies(${target} ${depends})
      endif()
      while(own_paths)
        list(POP_FRONT own_paths name path)
        list(FIND paths ${name} at)
        if(at EQUAL -1)
          list(APPEND paths ${name} "${path}")
        else()
          math(EXPR at "${at} + 1")
          list(GET paths ${at} known)
          if(NOT known STREQUAL path)
            message(FATAL_ERROR "${target}: readers give the path ${name} different values")
          endif()
        endif()
      endwhile()
    endforeach()
    if(paths)
      suite_test_paths(${target} PRIVATE fuzz/fuzz_paths.hpp ${paths})
    endif()
    suite_fuzz_reader_table(${target} ${readers})
  endforeach()
endfunction()

# suite_test_paths(target scope header NAME path [NAME path ...]): folders and files of the
# source or build tree that tests name. Each NAME is a `const char*` declared in the generated
# header (the tests include it by that name) and defined in a library of its own, <target>_paths,
# which `target` links with `scope`. A path compiled into a test's batch would tie the batch to
# the build's folder, and a clone in another folder (CI's) could not reuse the compiler cache.
# The definitions are weak: test programs built as one may each name the same path (a group takes
# apart a program that gives one name another path).
function(suite_test_paths target scope header)
  set(library ${target}_paths)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${library})
  set(declarations "// Generated by CMake: folders and files of this build that tests name.\n#pragma once\n\n")
  set(definitions "// Generated by CMake.\n#include \"${header}\"\n\n")
  set(pairs "${ARGN}")  # quoted: a path given as "" (a program not built) keeps its place
  while(pairs)
    list(POP_FRONT pairs name path)
    string(APPEND declarations "extern const char* const suite_path_${name};\n#define ${name} suite_path_${name}\n")
    string(APPEND definitions "[[gnu::weak]] extern const char* const suite_path_${name} = \"${path}\";\n")
    set_property(TARGET ${target} APPEND PROPERTY SUITE_TEST_PATHS "${name}=${path}")
  endwhile()
  file(GENERATE OUTPUT ${dir}/${header} CONTENT "${declarations}")
  file(GENERATE OUTPUT ${dir}/paths.cpp CONTENT "${definitions}")
  add_library(${library} STATIC ${dir}/paths.cpp)
  target_include_directories(${library} PUBLIC ${dir})
  target_link_libraries(${target} ${scope} ${library})
endfunction()

# suite_warn_of_path_definitions(): names every target whose compile definitions hold a folder of
# the source or build tree (or a built file's path): its batches miss the compiler cache in every
# other clone. suite_test_paths gives tests such paths instead. The benchmarks, built by hand in
# one folder, may keep theirs.
function(suite_warn_of_path_definitions)
  suite_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR target MATCHES "_bench$")
      continue()
    endif()
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(NOT definitions)
      continue()
    endif()
    foreach(definition ${definitions})
      string(FIND "${definition}" "${PROJECT_SOURCE_DIR}" in_source)
      string(FIND "${definition}" "${PROJECT_BINARY_DIR}" in_build)
      string(FIND "${definition}" "$<TARGET_FILE" built_file)
      if(NOT in_source EQUAL -1 OR NOT in_build EQUAL -1 OR NOT built_file EQUAL -1)
        message(AUTHOR_WARNING "${target}: the compile definition ${definition} names a folder of this "
                "build, so its batches miss the compiler cache in another clone; use suite_test_paths")
      endif()
    endforeach()
  endforeach()
endfunction()
