# One-line helpers that keep adding a unit cheap.
#
# add_corvel_library(NAME DIR LINKS...): a static library of every .cpp/.h below DIR
#   (new files are picked up at the next build without editing any list).
#   A library is a level: it may link only to libraries declared before it.
# add_corvel_test(NAME DIR [GUI] LINKS...): one GoogleTest executable of every .cpp in DIR,
#   registered with CTest; GUI tests run on the offscreen platform.

# A new Q_OBJECT header must reach moc on the next incremental build. Moc's step does not see
# files the glob adds, so when a target's source list changes its moc stamp is dropped.
function(corvel_autogen_follows_sources name)
  get_target_property(sources ${name} SOURCES)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
  string(JOIN "\n" content ${sources})
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${list_file} "${content}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()

# Declares the code below DIR as level NAME, which sees its own folder and the folders of the
# corvel_ libraries in LINKS and below them. Linking a level not yet declared is linking upward.
# A library that links no Qt Widgets, directly or through a level below, is QtCore logic whole.
function(corvel_declare_level name dir)
  set(sees ${dir})
  set(widgets FALSE)
  foreach(link ${ARGN})
    if(link MATCHES "^Qt6::.*Widgets$")
      set(widgets TRUE)
    endif()
    if(NOT link MATCHES "^corvel_")
      continue()
    endif()
    get_property(below_widgets GLOBAL PROPERTY CORVEL_LEVEL_WIDGETS_${link})
    if(below_widgets)
      set(widgets TRUE)
    endif()
    get_property(declared GLOBAL PROPERTY CORVEL_LEVEL_SEES_${link} SET)
    if(NOT declared)
      message(FATAL_ERROR "${name} links ${link}, which is not on a lower level: "
        "the levels are listed lowest first in the top CMakeLists.txt")
    endif()
    get_property(below GLOBAL PROPERTY CORVEL_LEVEL_SEES_${link})
    get_property(inside GLOBAL PROPERTY CORVEL_LEVEL_INSIDE_${link})
    list(APPEND sees ${below} ${inside})
    set_property(GLOBAL PROPERTY CORVEL_LEVEL_LINKED_${link} TRUE)
  endforeach()
  list(REMOVE_DUPLICATES sees)
  set_property(GLOBAL APPEND PROPERTY CORVEL_LEVELS ${name})
  set_property(GLOBAL PROPERTY CORVEL_LEVEL_DIR_${name} ${dir})
  set_property(GLOBAL PROPERTY CORVEL_LEVEL_SEES_${name} ${sees})
  set_property(GLOBAL PROPERTY CORVEL_LEVEL_WIDGETS_${name} ${widgets})
  if(NOT widgets)
    set_property(GLOBAL PROPERTY CORVEL_LEVEL_QTCORE_${name} TRUE)
  endif()
endfunction()

# Declares folder DIR of library PARENT as level NAME inside it, which sees its own folder, the
# files at PARENT's top, what PARENT links and the levels in LOWER with what they see; list the
# levels inside a library lowest first. Two levels that do not list each other never include
# each other. A library that links PARENT sees every level inside it.
function(corvel_declare_inner_level parent name dir)
  get_property(linked GLOBAL PROPERTY CORVEL_LEVEL_LINKED_${parent})
  if(linked)
    message(FATAL_ERROR "${name} is declared inside ${parent} after a library linked ${parent}")
  endif()
  get_property(top_above GLOBAL PROPERTY CORVEL_LEVEL_TOP_ABOVE_${parent})
  if(top_above)
    get_property(sees GLOBAL PROPERTY CORVEL_LEVEL_BELOW_TOP_${parent})
  else()
    get_property(sees GLOBAL PROPERTY CORVEL_LEVEL_SEES_${parent})
  endif()
  list(PREPEND sees ${dir})
  foreach(lower ${ARGN})
    get_property(lower_dir GLOBAL PROPERTY CORVEL_LEVEL_DIR_${lower})
    get_property(inside GLOBAL PROPERTY CORVEL_LEVEL_INSIDE_${parent})
    if(NOT lower_dir OR NOT lower_dir IN_LIST inside)
      message(FATAL_ERROR "${name} sees ${lower}, which is not declared inside ${parent} before it")
    endif()
    get_property(below GLOBAL PROPERTY CORVEL_LEVEL_SEES_${lower})
    list(APPEND sees ${below})
  endforeach()
  list(REMOVE_DUPLICATES sees)
  set_property(GLOBAL APPEND PROPERTY CORVEL_LEVELS ${name})
  set_property(GLOBAL PROPERTY CORVEL_LEVEL_DIR_${name} ${dir})
  set_property(GLOBAL PROPERTY CORVEL_LEVEL_SEES_${name} ${sees})
  set_property(GLOBAL APPEND PROPERTY CORVEL_LEVEL_INSIDE_${parent} ${dir})
  get_property(qtcore GLOBAL PROPERTY CORVEL_LEVEL_QTCORE_${parent})
  if(qtcore)
    set_property(GLOBAL PROPERTY CORVEL_LEVEL_QTCORE_${name} TRUE)
  endif()
  if(top_above)
    set_property(GLOBAL APPEND PROPERTY CORVEL_LEVEL_SEES_${parent} ${dir})
  endif()
endfunction()

# Puts the files at PARENT's top above the levels declared inside it afterwards, as a window sits
# above the parts it puts together: the top sees every level inside PARENT and none of them sees
# the top. Without it the top is below them all.
function(corvel_top_above_inner_levels parent)
  get_property(inside GLOBAL PROPERTY CORVEL_LEVEL_INSIDE_${parent})
  if(inside)
    message(FATAL_ERROR "the top of ${parent} is placed after levels were declared inside it")
  endif()
  get_property(dir GLOBAL PROPERTY CORVEL_LEVEL_DIR_${parent})
  get_property(sees GLOBAL PROPERTY CORVEL_LEVEL_SEES_${parent})
  list(REMOVE_ITEM sees ${dir})
  set_property(GLOBAL PROPERTY CORVEL_LEVEL_BELOW_TOP_${parent} ${sees})
  set_property(GLOBAL PROPERTY CORVEL_LEVEL_TOP_ABOVE_${parent} TRUE)
endfunction()

# Declares level NAME QtCore logic: none of its files may reach a Qt Widgets header, but the
# views that follow VIEWS, name patterns of files in its folder ("TFrmMostrarCubo*").
function(corvel_qtcore_only name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "VIEWS")
  get_property(declared GLOBAL PROPERTY CORVEL_LEVEL_DIR_${name} SET)
  if(NOT declared)
    message(FATAL_ERROR "${name} is not a declared level")
  endif()
  set_property(GLOBAL PROPERTY CORVEL_LEVEL_QTCORE_${name} TRUE)
  set_property(GLOBAL PROPERTY CORVEL_LEVEL_VIEWS_${name} ${arg_VIEWS})
endfunction()

# Stops the configure when a folder of library PARENT has no level inside it.
function(corvel_require_inner_levels parent)
  get_property(dir GLOBAL PROPERTY CORVEL_LEVEL_DIR_${parent})
  get_property(inside GLOBAL PROPERTY CORVEL_LEVEL_INSIDE_${parent})
  file(GLOB entries LIST_DIRECTORIES true "${dir}/*")
  foreach(entry ${entries})
    if(IS_DIRECTORY "${entry}" AND NOT entry IN_LIST inside)
      message(FATAL_ERROR "${entry} has no level inside ${parent}: declare one beside the others of ${parent}")
    endif()
  endforeach()
endfunction()

# Writes FILE, which the include check reads: the folder of the headers included by path (ROOT),
# Qt Widgets' header folder (WIDGETS) and each declared level's folder, what it sees and, for a
# QtCore level, its views.
function(corvel_write_levels file root widgets)
  set(content "set(CORVEL_INCLUDE_ROOT \"${root}\")\n")
  string(APPEND content "set(CORVEL_WIDGETS_DIR \"${widgets}\")\n")
  get_property(levels GLOBAL PROPERTY CORVEL_LEVELS)
  string(APPEND content "set(CORVEL_LEVELS \"${levels}\")\n")
  foreach(level ${levels})
    get_property(dir GLOBAL PROPERTY CORVEL_LEVEL_DIR_${level})
    get_property(sees GLOBAL PROPERTY CORVEL_LEVEL_SEES_${level})
    get_property(qtcore GLOBAL PROPERTY CORVEL_LEVEL_QTCORE_${level})
    get_property(views GLOBAL PROPERTY CORVEL_LEVEL_VIEWS_${level})
    string(APPEND content "set(CORVEL_LEVEL_DIR_${level} \"${dir}\")\nset(CORVEL_LEVEL_SEES_${level} \"${sees}\")\n")
    if(qtcore)
      string(APPEND content "set(CORVEL_LEVEL_QTCORE_${level} TRUE)\nset(CORVEL_LEVEL_VIEWS_${level} \"${views}\")\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
endfunction()

# Registers the include_levels test, which fails when a file includes a header of a level its
# own does not see, or when a file of a QtCore level (not one of its views) reaches a Qt Widgets
# header through the includes.
function(corvel_add_level_check)
  set(file ${PROJECT_BINARY_DIR}/levels.cmake)
  get_target_property(widgets Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  list(FILTER widgets INCLUDE REGEX "/QtWidgets$")
  if(NOT widgets)
    message(FATAL_ERROR "Qt Widgets' include folder not found: the controllers could not be checked")
  endif()
  corvel_write_levels(${file} ${PROJECT_SOURCE_DIR}/src ${widgets})
  add_test(NAME include_levels
    COMMAND ${CMAKE_COMMAND} -DLEVELS_FILE=${file} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludeLevels.cmake)
endfunction()

function(add_corvel_library name dir)
  corvel_declare_level(${name} ${dir} ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    # A level with no code yet still takes part in the link order.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARGN})
  corvel_autogen_follows_sources(${name})
endfunction()

function(add_corvel_test name dir)
  set(gui OFF)
  set(links ${ARGN})
  list(FIND links GUI gui_index)
  if(NOT gui_index EQUAL -1)
    set(gui ON)
    list(REMOVE_AT links ${gui_index})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_executable(${name} ${sources})
  corvel_autogen_follows_sources(${name})
  if(gui)
    target_link_libraries(${name} PRIVATE corvel_test_main_gui ${links})
  else()
    target_link_libraries(${name} PRIVATE corvel_test_main ${links})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CORVEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};CORVEL_BINARY_DIR=${PROJECT_BINARY_DIR};CORVEL_SERVICES_UPDATE=http://127.0.0.1:9"
    TIMEOUT 600)
endfunction()

function(add_corvel_bench name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
  add_dependencies(bench ${name})
endfunction()
