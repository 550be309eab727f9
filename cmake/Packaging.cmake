# The packages, made by CPack: on Linux a Debian package, on the Windows
# cross-build an NSIS installer and a zip to run without installing. Every
# file comes from the programs' own install rules; this file adds what only a
# package needs, and CPack's settings. tools/package drives it.

set(CPACK_PACKAGE_NAME crystal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the crystal developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plotter of a crystal cell in an oblique view")
# Laid out in lines, as a Debian package's long description is shown.
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop program that draws a crystal cell in an oblique view.
The user types the angle Alpha, a scale and an atom size; the program draws
three grey axes and the 18 atoms of the cell, read from a coordinate file,
as white discs with red rings, and then blue copies of the cell shifted
step by step along X, Y and Z. The window's texts are Russian.
The renderer crystal-render runs the same commands without a window and
writes the picture as PNG or SVG, or lists every drawing call.")
set(CPACK_STRIP_FILES ON)
# The settings reach CPack as written here, quotes and all.
set(CPACK_VERBATIM_VARIABLES ON)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingDebian.cmake)
endif()

include(CPack)
