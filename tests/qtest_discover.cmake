# After a QtTest program is built: asks it for its test functions and writes
# one CTest entry per function (NAME.function), run offscreen. Run with
# -DEXECUTABLE=... -DNAME=... -DOUTPUT=... -DPROPERTIES=a|b|... -DTEMPLATES=...

execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXECUTABLE} -functions
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} -functions failed (${rc}): ${err}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${out}")
if(NOT functions)
    message(FATAL_ERROR "${EXECUTABLE} lists no test functions")
endif()

string(REPLACE "|" " " properties "${PROPERTIES}")
set(text "")
foreach(f IN LISTS functions)
    string(REPLACE "()" "" f "${f}")
    string(APPEND text "add_test([=[${NAME}.${f}]=] [=[${EXECUTABLE}]=] ${f})\n")
    string(APPEND text "set_tests_properties([=[${NAME}.${f}]=] PROPERTIES ${properties} "
                       "ENVIRONMENT [=[QT_QPA_PLATFORM=offscreen;FIN_TEST_TEMPLATES=${TEMPLATES}]=])\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
