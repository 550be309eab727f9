# Writes OUTPUT, a file for ctest to include: one test for each test function
# of the Qt Test program PROGRAM, named NAME.function, that runs the program
# with the function's name, so that a failure names the function. The
# program lists its functions itself (-functions); a program that lists none
# fails the build rather than passing with nothing run. Each test runs on the
# Qt platform PLATFORM (QT_QPA_PLATFORM's form: the offscreen platform with
# its screen, say).
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PROGRAM} -functions
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -functions failed (${result}):\n${listing}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${listing}")
if(NOT functions)
  message(FATAL_ERROR "${PROGRAM} lists no test function:\n${listing}")
endif()
set(tests "")
foreach(function IN LISTS functions)
  string(REPLACE "()" "" function "${function}")
  string(APPEND tests "add_test([=[${NAME}.${function}]=] [=[${PROGRAM}]=] ${function})\n"
         "set_tests_properties([=[${NAME}.${function}]=] PROPERTIES ENVIRONMENT [=[QT_QPA_PLATFORM=${PLATFORM}]=])\n")
endforeach()
file(WRITE ${OUTPUT} "${tests}")
