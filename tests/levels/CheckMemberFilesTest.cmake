# The one-class-per-file check on a small tree: it names exactly the files that define members of
# another file's class (nested classes and classes a file declares itself are its own), and fails.
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}/members
    -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckMemberFiles.cmake
  RESULT_VARIABLE result
  ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a file defining another class's members")
endif()
string(REGEX MATCHALL "[^ \n]+ defines members of [A-Za-z_]+" offences "${output}")
set(expected
  "Loose.cpp defines members of Part"
  "Stray.cpp defines members of OwnerPart"
  "Stray.cpp defines members of Owner")
if(NOT offences STREQUAL expected)
  message(FATAL_ERROR "offences:\n${offences}\nexpected:\n${expected}")
endif()
