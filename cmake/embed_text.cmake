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
cmake_path(GET INPUT FILENAME source)
include("${CMAKE_CURRENT_LIST_DIR}/char_array_header.cmake")
write_char_array_header("${OUTPUT}" "${NAME}" "${text}"
  "// Made at build time by cmake/embed_text.cmake from ${source}: edit that, not this.\n")
