# Fails unless the Windows program PROGRAM imports only DLLs that Windows
# itself ships, so that it runs on a bare system with nothing installed.
# With ON_FIRST_USE, a list of DLL names, it also fails when the program
# loads any of those at its start rather than on first use (delay-loaded
# DLLs are not among the imports that the loader resolves at start).
#
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DPROGRAM=X.exe [-DON_FIRST_USE=a;b] -P check-system-dlls.cmake
cmake_minimum_required(VERSION 3.25)

set(system_dlls
  advapi32 bcrypt comctl32 comdlg32 d2d1 dwmapi dwrite gdi32 gdiplus imm32 kernel32 msimg32 msvcrt ole32
  oleacc oleaut32 shell32 shlwapi user32 uxtheme version windowscodecs winmm winspool.drv ws2_32)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "${PROGRAM} imports no DLL at all: not a Windows program?")
endif()
set(foreign)
set(early)
foreach(import IN LISTS imports)
  string(REGEX REPLACE "^DLL Name: " "" dll "${import}")
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  if(NOT name IN_LIST system_dlls)
    list(APPEND foreign ${dll})
  endif()
  if(name IN_LIST ON_FIRST_USE)
    list(APPEND early ${dll})
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} needs DLLs that Windows does not ship: ${foreign}")
endif()
if(early)
  message(FATAL_ERROR "${PROGRAM} loads at its start what it needs only on first use: ${early}")
endif()
