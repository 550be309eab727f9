# Draws the Windows program's pictures again with the icon tool TOOL into
# OUTPUT, and fails, naming them, where they are not byte for byte the
# pictures kept in KEPT (win/pictures), which the Windows build takes.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${TOOL} --windows ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the icon tool failed: ${status}")
endif()
file(GLOB kept RELATIVE ${KEPT} ${KEPT}/*)
file(GLOB drawn RELATIVE ${OUTPUT} ${OUTPUT}/*)
set(stale)
foreach(name IN LISTS kept drawn)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${KEPT}/${name} ${OUTPUT}/${name} RESULT_VARIABLE differs
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT differs EQUAL 0)
    list(APPEND stale ${name})
  endif()
endforeach()
list(REMOVE_DUPLICATES stale)
if(stale)
  message(FATAL_ERROR "win/pictures differs from the drawings in: ${stale}\n"
                      "Draw them again with: build/app/crystal_icon --windows win/pictures")
endif()
