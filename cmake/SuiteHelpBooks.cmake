# The window programs' help books, built from the project's Markdown pages (docs/help/PROGRAM/
# and the pages its book.txt names) by scripts/help-book with Debian's python3-markdown, and put
# beside the programs, where each looks for its book; `cmake --install` puts them in bin/.
# Without the converter the build goes on without books (the programs then say their help is
# missing) and says so once.
find_program(SUITE_HELP_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT SUITE_HELP_PYTHON)
  find_program(SUITE_HELP_PYTHON python3)
endif()
set(SUITE_HELP_BOOKS OFF)
if(SUITE_HELP_PYTHON)
  execute_process(COMMAND ${SUITE_HELP_PYTHON} -c "import markdown" RESULT_VARIABLE no_markdown OUTPUT_QUIET ERROR_QUIET)
  if(no_markdown EQUAL 0)
    set(SUITE_HELP_BOOKS ON)
  endif()
endif()
if(NOT SUITE_HELP_BOOKS)
  message(STATUS "No help books: python3-markdown is missing (scripts/setup installs it)")
endif()

# suite_help_book(NAME book-file-name-without-.htb PAGES folder-under-docs/help BESIDE target)
function(suite_help_book)
  cmake_parse_arguments(B "" "NAME;PAGES;BESIDE" "" ${ARGN})
  if(NOT SUITE_HELP_BOOKS)
    return()
  endif()
  set(folder ${PROJECT_SOURCE_DIR}/docs/help/${B_PAGES})
  # Every page of docs/ may be one of the book's (the tutorial is pulled in once it exists), with
  # the pictures of docs/images/ the pages show.
  file(GLOB pages CONFIGURE_DEPENDS ${folder}/*.md ${PROJECT_SOURCE_DIR}/docs/help/*.md ${PROJECT_SOURCE_DIR}/docs/*.md
       ${PROJECT_SOURCE_DIR}/docs/images/*.png)
  set(out ${CMAKE_BINARY_DIR}/help/${B_NAME}.htb)
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/help
                     COMMAND ${SUITE_HELP_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/help-book ${folder}/book.txt ${out}
                     DEPENDS ${folder}/book.txt ${pages} ${PROJECT_SOURCE_DIR}/scripts/help-book
                     COMMENT "Help book ${B_NAME}.htb" VERBATIM)
  add_custom_target(help_book_${B_NAME} ALL
                    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${out} $<TARGET_FILE_DIR:${B_BESIDE}>/${B_NAME}.htb
                    DEPENDS ${out} VERBATIM)
  add_dependencies(${B_BESIDE} help_book_${B_NAME})
  install(FILES ${out} DESTINATION bin)
endfunction()
