# The level check on a small tree, declared as the build declares its levels: it names exactly
# the upward and sideways includes, and the QtCore files that reach a Qt Widgets header whatever
# their names (a view of a QtCore level and a file of a Widgets library may), and fails.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CorvelTargets.cmake)

# high links low and Qt Widgets; side links nothing; top links high. Inside high: base, then one
# and two, which each see base and not each other; base and one are QtCore, two too but for its
# view. low, side and top link no Qt Widgets: QtCore whole. Inside top, part is below the files at
# top's own top, which put the parts together.
set(root "${CMAKE_CURRENT_LIST_DIR}/src")
corvel_declare_level(corvel_low ${root}/low Qt6::Core)
corvel_declare_level(corvel_high ${root}/high corvel_low Qt6::Widgets)
corvel_declare_inner_level(corvel_high high_base ${root}/high/base)
corvel_declare_inner_level(corvel_high high_one ${root}/high/one high_base)
corvel_declare_inner_level(corvel_high high_two ${root}/high/two high_base)
corvel_qtcore_only(high_base)
corvel_qtcore_only(high_one)
corvel_qtcore_only(high_two VIEWS TwoView.*)
corvel_declare_level(corvel_side ${root}/side)
corvel_declare_level(corvel_top ${root}/top corvel_high)
corvel_top_above_inner_levels(corvel_top)
corvel_declare_inner_level(corvel_top top_part ${root}/top/part)
set(levels_file "${CMAKE_CURRENT_BINARY_DIR}/small-tree-levels.cmake")
corvel_write_levels(${levels_file} ${root} ${CMAKE_CURRENT_LIST_DIR}/widgets)

execute_process(
  COMMAND ${CMAKE_COMMAND} -DLEVELS_FILE=${levels_file}
    -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckIncludeLevels.cmake
  RESULT_VARIABLE result
  ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with upward includes and Qt Widgets in QtCore files")
endif()
string(REGEX MATCHALL "[^ \n]+ \\([a-z_]+\\) includes [^\n]*" offences "${output}")
set(expected
  "low/LowUser.cpp (corvel_low) includes \"high/High.h\" (corvel_high)"
  "high/base/BaseUser.cpp (high_base) includes \"high/one/One.h\" (high_one)"
  "high/two/Two.h (high_two) includes \"high/one/One.h\" (high_one)"
  "side/Side.h (corvel_side) includes \"low/Low.h\" (corvel_low)"
  "top/part/Part.h (top_part) includes \"top/Top.h\" (corvel_top)")
if(NOT offences STREQUAL expected)
  message(FATAL_ERROR "offences:\n${offences}\nexpected:\n${expected}")
endif()
string(REGEX MATCHALL "[^ \n]+ includes <[^\n]*" logic "${output}")
set(expected
  "low/LowController.cpp includes <QWidget> through low/LowView.h"
  "low/LowView.h includes <QWidget>"
  "high/base/BaseRecord.cpp includes <QWidget>"
  "high/one/OneController.h includes <QtWidgets/QDialog>"
  "high/two/TwoSteps.cpp includes <QMessageBox>")
if(NOT logic STREQUAL expected)
  message(FATAL_ERROR "logic:\n${logic}\nexpected:\n${expected}")
endif()
