# cmake -DNAMES_FILE=<list> -DSOURCE_DIR=<folder> -P CheckRequiredNames.cmake
# Fails, naming each one, when a name of the list is not an identifier of the code under the
# folder: a name that only a comment or a string literal holds does not count.
# The list holds names separated by blanks; "#" starts a comment.
cmake_minimum_required(VERSION 3.25)

file(STRINGS "${NAMES_FILE}" lines)
set(required "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(REGEX MATCHALL "[^ \t]+" names "${line}")
  list(APPEND required ${names})
endforeach()
if(NOT required)
  message(FATAL_ERROR "${NAMES_FILE} lists no name")
endif()

# Comments, string and character literals are matched whole, so the names inside them are
# not taken for identifiers.
set(raw_string "R\"\\(([^)]|\\)[^\"])*\\)\"")
set(line_comment "//[^\n]*")
set(block_comment "/\\*([^*]|\\*+[^*/])*\\*+/")
set(string_literal "\"([^\"\\\\\n]|\\\\.)*\"")
set(char_literal "'([^'\\\\\n]|\\\\.)*'")
set(identifier "[A-Za-z_][A-Za-z0-9_]*")
set(token "${raw_string}|${line_comment}|${block_comment}|${string_literal}|${char_literal}|${identifier}")

file(GLOB_RECURSE files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(identifiers "")
foreach(file IN LISTS files)
  file(READ "${file}" text)
  # List separators and brackets would split or join the matches.
  string(REGEX REPLACE "[][;]" " " text "${text}")
  string(REGEX MATCHALL "${token}" tokens "${text}")
  list(FILTER tokens INCLUDE REGEX "^${identifier}$")
  list(REMOVE_DUPLICATES tokens)
  list(APPEND identifiers ${tokens})
endforeach()
list(REMOVE_DUPLICATES identifiers)

set(missing "")
foreach(name IN LISTS required)
  list(FIND identifiers "${name}" at)
  if(at EQUAL -1)
    string(APPEND missing "\nnot an identifier: ${name}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "names missing from the code under ${SOURCE_DIR}${missing}")
endif()
list(LENGTH required count)
message(STATUS "all ${count} names found")
