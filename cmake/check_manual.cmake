# Renders the manual page with groff's man macros, every warning on, for a terminal and for
# print; any message at all fails.  cmake -DGROFF=groff -DPAGE=orrel.1 -P check_manual.cmake
foreach(device utf8 ps)
  execute_process(COMMAND ${GROFF} -man -ww -z -T${device} ${PAGE}
                  RESULT_VARIABLE status ERROR_VARIABLE messages OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT messages STREQUAL "" OR NOT output STREQUAL "")
    message(FATAL_ERROR "groff -T${device} on ${PAGE} (status ${status}):\n${messages}${output}")
  endif()
endforeach()
