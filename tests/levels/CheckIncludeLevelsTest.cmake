# The level check on a small tree: it names exactly the upward and sideways includes and fails.
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DLEVELS_FILE=${CMAKE_CURRENT_LIST_DIR}/levels.cmake
    -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckIncludeLevels.cmake
  RESULT_VARIABLE result
  ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with an upward include")
endif()
string(REGEX MATCHALL "[^ \n]+ \\([a-z]+\\) includes [^\n]*" offences "${output}")
set(expected
  "low/LowUser.cpp (low) includes \"high/High.h\" (high)"
  "side/Side.h (side) includes \"low/Low.h\" (low)")
if(NOT offences STREQUAL expected)
  message(FATAL_ERROR "offences:\n${offences}\nexpected:\n${expected}")
endif()
