# Included by the scripts that carry a text into the program at build time (embed_text.cmake,
# embed_page.cmake): write_char_array_header(OUTPUT NAME TEXT COMMENT) writes a header that
# holds TEXT's bytes as the character array NAME (with a terminating zero), under the comment
# COMMENT (its lines already begin with "// " and end in a line feed).
function(write_char_array_header output name text comment)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(('[^']*',){24})" "\\1\n" bytes "${bytes}")
  set(header "${comment}#pragma once\n\nnamespace orrel {\n\n")
  string(APPEND header "inline constexpr char ${name}[] = {\n${bytes}'\\0'};\n\n}  // namespace orrel\n")
  # Written only when it changes, so that a build after an unrelated edit compiles nothing more.
  set(old "")
  if(EXISTS "${output}")
    file(READ "${output}" old)
  endif()
  if(NOT old STREQUAL header)
    file(WRITE "${output}" "${header}")
  endif()
endfunction()
