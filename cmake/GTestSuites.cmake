# One ctest entry per test suite of a gtest binary.
#
# Every entry is a process of its own, and a sanitizer build spends about a
# second starting one, so a process per test would cost more than the tests.
# A process per suite keeps most of that second once per suite, still lets
# ctest spread the suites over the machine's cores and pick them by name
# (`ctest -R ImportWorkbook`), and a failure still names its test: gtest's
# own report ("[  FAILED  ] Suite.Test") is the entry's output.
#
#   moltra_add_gtest_suites(moltra_tests [PROPERTIES name value ...])
#
# The suites are listed after every build of the binary (as
# gtest_discover_tests does) into a file that ctest reads in this folder;
# PROPERTIES are set on every entry (ENVIRONMENT, LABELS ...).
set(_moltra_gtest_suites_script "${CMAKE_CURRENT_LIST_FILE}")

function(moltra_add_gtest_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROPERTIES")
  set(suites_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "MOLTRA_GTEST_BINARY=$<TARGET_FILE:${target}>"
      -D "MOLTRA_GTEST_SUITES_FILE=${suites_file}"
      -P "${_moltra_gtest_suites_script}"
    VERBATIM)
  set(props "")
  foreach(p IN LISTS arg_PROPERTIES)
    string(APPEND props " [==[${p}]==]")
  endforeach()
  file(WRITE "${include_file}"
    "set(moltra_suite_properties${props})\n"
    "if(EXISTS [==[${suites_file}]==])\n"
    "  include([==[${suites_file}]==])\n"
    "else()\n"
    "  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# Run as a script after the build: list the suites and write their entries.
if(CMAKE_SCRIPT_MODE_FILE AND MOLTRA_GTEST_BINARY)
  execute_process(COMMAND "${MOLTRA_GTEST_BINARY}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${MOLTRA_GTEST_BINARY} --gtest_list_tests failed (${status}):\n${errors}")
  endif()
  # Only suite names matter: drop the comments that show parameter values,
  # whose brackets and semicolons would upset the list below.
  string(REGEX REPLACE "  +#[^\n]*" "" listing "${listing}")
  string(REGEX REPLACE "[][;]" "_" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(content "")
  set(names "")
  foreach(line IN LISTS lines)
    # Suite lines start in the first column and end in "."; test lines are
    # indented.
    if(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      string(APPEND content
        "add_test([==[${suite}]==] [==[${MOLTRA_GTEST_BINARY}]==] [==[--gtest_filter=${suite}.*]==] --gtest_brief=1)\n")
      string(APPEND names " [==[${suite}]==]")
    endif()
  endforeach()
  if(names)
    string(APPEND content "if(moltra_suite_properties)\n"
      "  set_tests_properties(${names} PROPERTIES \${moltra_suite_properties})\nendif()\n")
  endif()
  file(WRITE "${MOLTRA_GTEST_SUITES_FILE}" "${content}")
endif()
