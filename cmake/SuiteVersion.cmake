# suite_version: the suite's version (SUITE_VERSION, major.minor.build) for the code, as the text
# and as the packed version word major << 24 | minor << 16 | build, the form the programs compare.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" version_ok "${SUITE_VERSION}")
if(NOT version_ok)
  message(FATAL_ERROR "SUITE_VERSION must be major.minor.build, not ${SUITE_VERSION}")
endif()
math(EXPR suite_version_major "${CMAKE_MATCH_1}")
math(EXPR suite_version_minor "${CMAKE_MATCH_2}")
math(EXPR suite_version_build "${CMAKE_MATCH_3}")
if(suite_version_major GREATER 255 OR suite_version_minor GREATER 255 OR suite_version_build GREATER 65535)
  message(FATAL_ERROR "SUITE_VERSION ${SUITE_VERSION} does not fit the version word")
endif()
math(EXPR suite_version_word
     "(${suite_version_major} << 24) | (${suite_version_minor} << 16) | ${suite_version_build}"
     OUTPUT_FORMAT HEXADECIMAL)
add_library(suite_version INTERFACE)
target_compile_definitions(suite_version INTERFACE
  SUITE_VERSION_TEXT="${SUITE_VERSION}" SUITE_VERSION_WORD=${suite_version_word}u)
