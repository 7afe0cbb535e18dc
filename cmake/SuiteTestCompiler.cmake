# The tests' own code in the optimised GCC build is compiled by Clang: unoptimised, it compiles a
# batch in about two thirds of GCC's time (the window test programs in about half). The code under
# test, the programs as shipped, keeps GCC and its optimisation. Both compilers build on the same
# standard library, so the test programs link the two kinds of object as one. The sanitizer build,
# all Clang, compiles the same test code with the same warnings.
#
# Two OpenMP runtimes cannot share a process: Clang's code would call its own runtime, which the
# GCC-linked programs lack. A test target whose own sources hold OpenMP directives therefore keeps
# GCC; one that used a header's OpenMP kernel would fail to link, not run with the wrong runtime.
find_program(SUITE_CLANGXX NAMES clang++ clang++-14)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT SUITE_SANITIZE AND SUITE_CLANGXX)
  set(test_code_clang_default ON)
else()
  set(test_code_clang_default OFF)
endif()
option(SUITE_TEST_CODE_CLANG "Compile the tests' own code with Clang in a GCC build"
       ${test_code_clang_default})

# GCC's own options, for add_compile_options: given to every target the build's compiler compiles.
set(SUITE_BUILD_COMPILER_CODE "$<NOT:$<BOOL:$<TARGET_PROPERTY:SUITE_CLANG_TEST_CODE>>>")

# suite_clang_compiles_test_code(target out): whether the test target is compiled by Clang.
function(suite_clang_compiles_test_code target out)
  set(${out} OFF PARENT_SCOPE)
  if(NOT SUITE_TEST_CODE_CLANG)
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
    if(EXISTS ${source})
      file(STRINGS ${source} directives REGEX "^[ \t]*#[ \t]*pragma[ \t]+omp")
      if(directives)
        return()
      endif()
    endif()
  endforeach()
  set(${out} ON PARENT_SCOPE)
endfunction()

# suite_compile_with_clang(target [UNCACHED]): Clang compiles the target, through the build's
# launcher (the compiler cache) unless UNCACHED.
function(suite_compile_with_clang target)
  set(launcher ${PROJECT_SOURCE_DIR}/scripts/compile-with ${CMAKE_CXX_COMPILER} ${SUITE_CLANGXX})
  if(CMAKE_CXX_COMPILER_LAUNCHER AND NOT "UNCACHED" IN_LIST ARGN)
    list(APPEND launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}"
                                             SUITE_CLANG_TEST_CODE ON)
  # Clang writes the time of its making into a precompiled header (see SuitePch.cmake).
  target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
endfunction()
