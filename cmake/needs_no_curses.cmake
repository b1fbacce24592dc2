# cmake -DPROGRAM=FILE -DOBJDUMP=FILE -P needs_no_curses.cmake fails when the
# program's dynamic section needs a curses library: the command-line tools
# that never draw a screen must not load one.
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the headers of ${PROGRAM}")
endif()
if(headers MATCHES "NEEDED +([^\n]*curses[^\n]*)")
  message(FATAL_ERROR "${PROGRAM} needs ${CMAKE_MATCH_1}")
endif()
message(STATUS "${PROGRAM} needs no curses library")
