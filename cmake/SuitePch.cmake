# Shared precompiled headers. Most of what a batch compiles is the standard library's headers
# (about 100,000 of a typical library batch's 136,000 lines, GoogleTest in a test batch); GCC
# loads them precompiled in a fraction of the time. A precompiled header serves only compiles
# whose options, and the macros its headers test, match its own: one is built per kind of code
# (libraries and programs; the same as position-independent code for shared libraries; both
# unoptimised in the sanitizer build outside the solvers; test programs, compiled without
# optimisation and with GoogleTest; test code compiled by Clang in the GCC build, _clang after
# the kind), and every target reuses its kind's.
# Code that includes the window toolkit has a kind of its own (wx_ before the kind): the toolkit's
# headers parse for about 2 s in every translation unit, about a tenth of that precompiled. Outside
# the tests that code is all position-independent, so that it needs one such header, not two.
# The top-level CMakeLists gives every target the same OpenMP, threads and file-offset settings,
# so that these do not split the kinds further.
option(SUITE_PCH "Targets share precompiled standard and GoogleTest headers" ON)

# GCC 12 finds false bound and overlap faults inside the standard string's inlined copies; it
# keeps them quiet in system headers, but not once those come precompiled. The sanitizer pass
# checks every access at run time.
if(SUITE_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  foreach(warning array-bounds stringop-overflow stringop-overread restrict)
    add_compile_options($<${SUITE_BUILD_COMPILER_CODE}:-Wno-${warning}>)
  endforeach()
endif()

# Clang writes the time of its making into a precompiled header, so every compile over it hashes
# differently in the compiler cache and none is found again, not even in the same folder.
if(SUITE_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

set(SUITE_PCH_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
    <cstring> <filesystem> <fstream> <functional> <iterator> <limits> <map> <memory> <new>
    <numbers> <optional> <set> <span> <sstream> <stdexcept> <string> <string_view> <utility>
    <vector>)
# The window toolkit's most used headers. No OpenGL header: GLEW must come before the system's.
set(SUITE_PCH_WX_HEADERS
    <wx/wx.h> <wx/dcbuffer.h> <wx/listctrl.h> <wx/treectrl.h> <wx/notebook.h> <wx/display.h>)

function(suite_pch_kind kind)
  set(target suite_pch_${kind})
  set(source ${CMAKE_BINARY_DIR}/${target}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Builds the precompiled header its target's kind of code shares.\n")
  endif()
  add_library(${target} OBJECT ${source})
  set(headers ${SUITE_PCH_HEADERS})
  if(kind MATCHES "test")
    target_link_libraries(${target} PRIVATE GTest::gtest)
    suite_test_code_options(${target})
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(kind MATCHES "^wx_")
    suite_use_wx(${target})
    list(APPEND headers ${SUITE_PCH_WX_HEADERS})
  endif()
  if(kind MATCHES "^(wx_)?pic")
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  if(kind MATCHES "_o0(_|$)")
    target_compile_options(${target} PRIVATE ${SUITE_UNOPTIMISED_OPTIONS})
  endif()
  if(kind MATCHES "_vis_([a-z]+)")
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET ${CMAKE_MATCH_1})
  endif()
  if(kind MATCHES "_inlines_hidden")
    set_target_properties(${target} PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
  endif()
  # Clang's precompiled header names the header it was made from, and every compile over it
  # reads that again: one taken from the compiler cache names the folder of the build that
  # stored it, which may be gone ("could not find file ... referenced by AST file"). Clang's are
  # therefore always made here, a few seconds a kind.
  if(kind MATCHES "_clang")
    suite_compile_with_clang(${target} UNCACHED)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "")
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# suite_uses_wx(target out): whether the target compiles with the window toolkit's headers
# (suite_use_wx on it or on a library it links, however deep).
function(suite_uses_wx target out)
  get_property(known GLOBAL PROPERTY SUITE_USES_WX_${target} SET)
  if(known)
    get_property(result GLOBAL PROPERTY SUITE_USES_WX_${target})
    set(${out} ${result} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY SUITE_USES_WX_${target} OFF)  # for cycles of static libraries
  set(result OFF)
  get_target_property(own ${target} SUITE_USES_WX)
  if(own)
    set(result ON)
  else()
    get_target_property(type ${target} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(lib ${links} ${interface})
      if(lib AND TARGET ${lib})
        get_target_property(aliased ${lib} ALIASED_TARGET)
        if(aliased)
          set(lib ${aliased})
        endif()
        get_target_property(imported ${lib} IMPORTED)
        if(NOT imported)
          suite_uses_wx(${lib} sub)
          if(sub)
            set(result ON)
            break()
          endif()
        endif()
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY SUITE_USES_WX_${target} ${result})
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(suite_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    suite_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# suite_share_precompiled_headers(): called once every target exists.
function(suite_share_precompiled_headers)
  if(NOT SUITE_PCH)
    return()
  endif()
  set(kinds)
  suite_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR target MATCHES "^suite_pch_")
      continue()
    endif()
    get_target_property(test ${target} SUITE_TEST_CODE)
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    if(test AND type STREQUAL "EXECUTABLE")
      # A test program exports nothing, so the hidden visibility of the folder it stands in (a
      # module's) only splits its code from the other tests' precompiled header.
      set_property(TARGET ${target} PROPERTY CXX_VISIBILITY_PRESET)
      set_property(TARGET ${target} PROPERTY VISIBILITY_INLINES_HIDDEN)
    endif()
    if(test)
      set(kind test)
    elseif(type MATCHES "^(SHARED|MODULE)_LIBRARY$" OR (pic AND NOT type STREQUAL "EXECUTABLE"))
      set(kind pic)
    else()
      set(kind plain)
    endif()
    get_target_property(unoptimised ${target} SUITE_UNOPTIMISED)
    if(unoptimised AND NOT test)
      string(APPEND kind _o0)
    endif()
    set(clang OFF)
    if(test)
      suite_clang_compiles_test_code(${target} clang)
    endif()
    if(clang)
      string(APPEND kind _clang)
      suite_compile_with_clang(${target})
    endif()
    # Clang refuses a precompiled header built with another symbol visibility (GCC takes it).
    if(clang OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
      get_target_property(inlines_hidden ${target} VISIBILITY_INLINES_HIDDEN)
      if(visibility)
        string(APPEND kind _vis_${visibility})
      endif()
      if(inlines_hidden)
        string(APPEND kind _inlines_hidden)
      endif()
    endif()
    if(COMMAND suite_use_wx)
      suite_uses_wx(${target} wx)
      if(wx)
        # Window code gains nothing from code that is not position-independent, and the toolkit's
        # precompiled headers are the largest of all (about 10 processor-s each in the optimised
        # build): the window libraries and programs share the one the shared libraries need.
        if(kind MATCHES "^plain")
          string(REGEX REPLACE "^plain" "pic" kind ${kind})
          if(type STREQUAL "EXECUTABLE")
            # A program's own objects as well: CMake would give them -fPIE, which the header refuses.
            target_compile_options(${target} PRIVATE -fPIC)
          else()
            set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
          endif()
        endif()
        set(kind wx_${kind})
      endif()
    endif()
    if(NOT kind IN_LIST kinds)
      suite_pch_kind(${kind})
      list(APPEND kinds ${kind})
    endif()
    target_precompile_headers(${target} REUSE_FROM suite_pch_${kind})
  endforeach()
endfunction()
