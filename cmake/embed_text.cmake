# Makes a header at build time that holds a text file's bytes as one character array, so that the
# program carries the file as it is in the repository (line ends made LF, so that every checkout
# builds the same bytes).
#   cmake -DINPUT=file -DNAME=kName -DOUTPUT=header.h -P embed_text.cmake
cmake_minimum_required(VERSION 3.25)
foreach(input INPUT NAME OUTPUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "embed_text.cmake needs -D${input}=...")
  endif()
endforeach()
file(READ "${INPUT}" text)
string(REPLACE "\r" "" text "${text}")
string(HEX "${text}" hex)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('[^']*',){24})" "\\1\n" bytes "${bytes}")
cmake_path(GET INPUT FILENAME source)
set(header "// Made at build time by cmake/embed_text.cmake from ${source}: edit that, not this.\n")
string(APPEND header "#pragma once\n\nnamespace orrel {\n\n")
string(APPEND header "inline constexpr char ${NAME}[] = {\n${bytes}'\\0'};\n\n}  // namespace orrel\n")
# Written only when it changes, so that a build after an unrelated edit compiles nothing more.
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL header)
  file(WRITE "${OUTPUT}" "${header}")
endif()
