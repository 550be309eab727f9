# Windows DLLs that a program loads when it first calls into them instead of
# at its start: the file dialogs and the picture encoder's COM are needed only
# for saving and printing, and loading them (with the DLLs they pull in)
# would hold back the window's first appearance.
#
#   crystal_delay_load(<name> <dll> <function>...)
#
# makes the link target <name>: an import library for <function>... of <dll>
# whose calls go through the runtime's delay-load helper, which loads the DLL
# at the first of them. A function called but not listed is taken from the
# ordinary import library, which loads the DLL at start again; the test
# made by crystal_check_loaded_on_first_use catches that.
function(crystal_delay_load name dll)
  set(def "${CMAKE_CURRENT_BINARY_DIR}/${name}.def")
  set(lib "${CMAKE_CURRENT_BINARY_DIR}/lib${name}.a")
  list(JOIN ARGN "\n" exports)
  file(CONFIGURE OUTPUT "${def}" CONTENT "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
  execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def "${def}" --output-delaylib "${lib}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CMAKE_DLLTOOL} cannot make the delay-load library of ${dll}")
  endif()
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${lib}" INTERFACE_LINK_LIBRARIES delayimp)
endfunction()
