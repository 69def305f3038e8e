# One-line helpers that keep adding a unit cheap.
#
# add_corvel_library(NAME DIR LINKS...): a static library of every .cpp/.h below DIR
#   (new files are picked up at the next build without editing any list).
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

function(add_corvel_library name dir)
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
  target_compile_options(${name} PRIVATE -Wall -Wextra)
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
