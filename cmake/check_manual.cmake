# Renders the manual page with groff's man macros, every warning on, for a terminal and for
# print; any message at all fails.  cmake -DGROFF=groff -DPAGE=orrel.1 -P check_manual.cmake
foreach(device utf8 ps)
  execute_process(COMMAND ${GROFF} -man -ww -z -T${device} ${PAGE}
                  RESULT_VARIABLE status ERROR_VARIABLE messages OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT messages STREQUAL "" OR NOT output STREQUAL "")
    message(FATAL_ERROR "groff -T${device} on ${PAGE} (status ${status}):\n${messages}${output}")
  endif()
endforeach()
# On an 80-column terminal every line fits, the examples' lines included (they are never
# wrapped).
execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou -rLL=80n ${PAGE}
                RESULT_VARIABLE status OUTPUT_VARIABLE rendered ERROR_VARIABLE messages)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "groff -Tascii on ${PAGE} (status ${status}):\n${messages}")
endif()
# Backslashes and semicolons would change how the text splits into a list; each is one column.
string(REPLACE "\\" "/" rendered "${rendered}")
string(REPLACE ";" "," rendered "${rendered}")
string(REPLACE "\n" ";" rendered_lines "${rendered}")
foreach(line IN LISTS rendered_lines)
  string(LENGTH "${line}" width)
  if(width GREATER 80)
    message(FATAL_ERROR "A line of ${PAGE} is wider than 80 columns (${width}):\n${line}")
  endif()
endforeach()
