# The name check on a small tree: it finds the identifiers and names exactly the names that
# only comments and string literals hold.
cmake_minimum_required(VERSION 3.25)
set(tree "${CMAKE_CURRENT_LIST_DIR}/names")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DNAMES_FILE=${tree}/names.txt -DSOURCE_DIR=${tree}/src
    -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckRequiredNames.cmake
  RESULT_VARIABLE result
  ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree missing names")
endif()
string(REGEX MATCHALL "not an identifier: [A-Za-z_]+" missing "${output}")
string(REPLACE "not an identifier: " "" missing "${missing}")
set(expected InComment InBlockComment InString InRawString AfterQuote)
if(NOT missing STREQUAL expected)
  message(FATAL_ERROR "missing:\n${missing}\nexpected:\n${expected}\noutput:\n${output}")
endif()
