# Fails when a program defines a test entry point: the PC stand-in's test
# doubles belong to tests/doubles, linked into tests, fuzz targets and
# benchmarks only.
#   cmake -DNM=nm -DPROGRAM=build/bin/quizalma -P cmake/test_symbols.cmake
set(test_only "Test[A-Z]|PcProgramEnded|PcInterruptLog|HaltThrows|LineMemory|MemoryLine|FakeClock|ScriptedKeys|ScriptedWait|ThrowingEnd")
execute_process(COMMAND ${NM} -C --defined-only ${PROGRAM}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}: ${errors}")
endif()
string(REGEX MATCHALL "[^\n]*(${test_only})[^\n]*" found "${symbols}")
if(found)
  list(JOIN found "\n" lines)
  message(FATAL_ERROR "${PROGRAM} defines test entry points:\n${lines}")
endif()
