# Fails unless the Windows program PROGRAM asks the loader for the
# protections a hardened program has: a base address chosen anew at each
# start (ASLR), anywhere in the 64-bit address space (high-entropy ASLR), and
# data that cannot be run as code (DEP). Each is a flag of the PE header.
#
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DPROGRAM=X.exe -P check-pe-hardening.cmake
cmake_minimum_required(VERSION 3.25)

# The PE header's names of the flags, as objdump -p lists them.
set(required_flags DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
# The flags are listed one a line, indented, under the DllCharacteristics line.
if(NOT headers MATCHES "DllCharacteristics[^\n]*\n((\t+[A-Z_]+\n)*)")
  message(FATAL_ERROR "${PROGRAM} has no DllCharacteristics: not a Windows program?")
endif()
string(REGEX MATCHALL "[A-Z_]+" flags "${CMAKE_MATCH_1}")
set(missing)
foreach(flag IN LISTS required_flags)
  if(NOT flag IN_LIST flags)
    list(APPEND missing ${flag})
  endif()
endforeach()
if(missing)
  # On a line of its own, indented: CMake does not rewrap such a line.
  list(JOIN missing " " missing)
  message(FATAL_ERROR "${PROGRAM} lacks the loader's protections\n  ${missing}")
endif()
